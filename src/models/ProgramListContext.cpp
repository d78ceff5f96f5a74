/*
 * Gathers the state that the value-list builders depend on into a new context object on each call.
 * The model, protocol and language fields are filled at that moment, while the text and option
 * callbacks do their lookups when a builder calls them. A context kept across a change of model
 * therefore still carries the old names.
 */
#include "models/ProgramListContext.h"

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlFunction.h"
#include "core/mdlGlobal.h"
#include "core/mdlGlobalVar.h"
#include "models/RunModes.h"
#include "models/SettingsStore.h"
#include "printer_io/Session.h"

namespace models {

valuelists::ValueListContext ProgramListContext() {
  core::AppContext& context = core::Context();
  const catalog::SelectedModel& selected = context.Get<catalog::SelectedModel>();
  valuelists::ValueListContext ctx;
  ctx.prtName = selected.GetPrtName();
  ctx.prtDefName = selected.GetPrtDefName();
  ctx.paramProtocolMode = printer::CurrentSession().ProtocolMode();
  ctx.legacyDialectPermission = LegacyDialectPermission;
  // Without a RunModes object factoryMode keeps the default of the context type.
  if (const RunModes* modes = context.Find<RunModes>()) ctx.factoryMode = modes->factory;
  ctx.langId = CurrentLangId;
  // GlobalVar may still be null here; the edition code is then empty.
  ctx.editionCode = GlobalVar != nullptr ? GlobalVar->OemCo : QString();
  ctx.sharedText = &SharedText;
  ctx.fileText = [](const QString& key) { return LangCurrentText(key); };
  ctx.displayName = &LangGlobalText;
  // Without a store userOption stays unset. With one, the callback keeps the raw pointer, so the
  // context must not be used after the store is gone.
  if (SettingsStore* store = context.Find<SettingsStore>())
    ctx.userOption = [store](const QString& name, const QString& tag) { return store->ReadUserCfgValue(name, tag); };
  return ctx;
}

}  // namespace models
