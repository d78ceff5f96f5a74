#include "models/ModelsSetup.h"

#include "core/Startup.h"
#include "models/FeatureFlags.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"

void RegisterModelsLayer() {
  InstallEditionFactory();
  StartupHooks& hooks = GlobalStartupHooks();
  hooks.createQeltVar = CreateQeltVar;
  hooks.freeQeltVar = [] {
    FreeQeltVar();
    SetFtnCurPrinterName({});
  };
}
