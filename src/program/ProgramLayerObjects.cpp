/*
 * Creates and frees the program layer's objects in the application context. Creation skips what
 * already exists, so it can run again after a shut-down. The command language is made separately
 * and is not among the objects freed here.
 */
#include "program/ProgramLayerObjects.h"

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "program/CommandLanguage.h"
#include "program/MessageQueue.h"
#include "program/PageReadFlags.h"
#include "program/ParamLimits.h"
#include "program/ParamValueLists.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "platform/AppPaths.h"
#include "printer_io/PrinterDevice.h"

namespace program {

namespace {

template <typename T, typename... Args>
void MakeIfMissing(core::AppContext& context, Args&&... args) {
  if (context.Find<T>() == nullptr) context.Emplace<T>(std::forward<Args>(args)...);
}

}  // namespace

void MakeProgramLayerObjects(core::AppContext& context) { context.EmplaceIfMissing<CommandLanguage>(); }

void CreateProgramLayerObjects() {
  core::AppContext& context = core::Context();
  context.EmplaceIfMissing<catalog::SelectedModel>();  // again after a shut-down freed it
  // The arguments are evaluated even when the store already exists, so the selected model has to
  // be in the context by now. The edition may be missing; the store accepts null for it.
  MakeIfMissing<SettingsStore>(context, context.Get<catalog::SelectedModel>(), platform::paths::ProgramDir(),
                               context.Find<Edition>());
  MakeIfMissing<printer::PrinterDevice>(context);
  MakeIfMissing<ParamLimits>(context);
  MakeIfMissing<PageReadFlags>(context);
  MakeIfMissing<ParamValueLists>(context);
  MakeIfMissing<MessageQueue>(context);
}

void FreeProgramLayerObjects() {
  core::AppContext& context = core::Context();
  // The queue goes first, as its destructor takes the message sink off the printer layer. The
  // store goes before the selected model it was built with.
  context.Free<MessageQueue>();
  context.Free<ParamValueLists>();
  context.Free<PageReadFlags>();
  context.Free<ParamLimits>();
  context.Free<printer::PrinterDevice>();
  context.Free<SettingsStore>();
  context.Free<catalog::SelectedModel>();
}

}  // namespace program
