/*
 * Gathers facts from the application context, the printer session, the start switches and the
 * language into one record per call. Plain values are taken at that moment, while texts and user
 * options are passed on as functions that look them up when a builder asks. What is fetched with
 * Get has to exist already; what is fetched with Find may be missing.
 */
#include "program/ProgramListContext.h"

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "program/CommandLanguage.h"
#include "program/ParamValueLists.h"
#include "program/SettingsStore.h"
#include "printer_io/Session.h"

namespace program {

valuelists::ValueListContext ProgramListContext() {
  core::AppContext& context = core::Context();
  const catalog::SelectedModel& selected = context.Get<catalog::SelectedModel>();
  valuelists::ValueListContext ctx;
  ctx.profile = selected.Profile();
  ctx.paramProtocolMode = printer::CurrentSession().ProtocolMode();
  const core::StartSwitches& switches = core::Switches();
  ctx.legacyDialectPermission = switches.legacyDialectPermission;
  ctx.factoryMode = switches.FactoryMode();
  ctx.langId = core::Language().langId;
  const core::ProgramEnvironment* environment = context.Find<core::ProgramEnvironment>();
  ctx.editionCode = environment != nullptr ? environment->oemCo : QString();
  ctx.sharedText = &core::SharedText;
  ctx.fileText = [](const QString& key) { return core::LangCurrentText(key); };
  ctx.displayName = [](const QString& key) { return core::LangGlobalText(key); };
  // Without a settings store userOption is not assigned here. The lambda keeps a raw pointer, so
  // the context must not be used after the store is freed.
  if (SettingsStore* store = context.Find<SettingsStore>())
    ctx.userOption = [store](const QString& name, const QString& tag) { return store->ReadUserCfgValue(name, tag); };
  return ctx;
}

CommandLanguageEnv ProgramCommandLanguageEnv() {
  core::AppContext& context = core::Context();
  // The values are positional and have to follow the order CommandLanguageEnv expects. The cast is
  // explicit because braces refuse an implicit narrowing.
  return {context.Get<CommandLanguage>(), context.Get<ParamValueLists>(),
          context.Get<catalog::SelectedModel>().Profile(), printer::CurrentSession().ProtocolMode(),
          static_cast<std::uint8_t>(core::Switches().paramZone)};
}

}  // namespace program
