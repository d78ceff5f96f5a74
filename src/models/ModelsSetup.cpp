#include "models/ModelsSetup.h"

#include "core/AppContext.h"
#include "core/StartupHooks.h"
#include "models/FeatureFlags.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"

void RegisterModelsLayer() {
  InstallEditionFactory();
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createQeltVar = CreateQeltVar;
  hooks.freeQeltVar = [] {
    FreeQeltVar();
    SetFtnCurPrinterName({});
  };
}
