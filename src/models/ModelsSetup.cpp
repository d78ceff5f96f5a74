#include "models/ModelsSetup.h"

#include "core/Startup.h"
#include "catalog/FeatureFlags.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"

void RegisterModelsLayer() {
  InstallEditionFactory();
  StartupHooks& hooks = GlobalStartupHooks();
  hooks.createQeltVar = CreateQeltVar;
  hooks.freeQeltVar = [] {
    FreeQeltVar();
    catalog::SetFtnCurPrinterName({});
  };
}
