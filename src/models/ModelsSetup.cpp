#include "models/ModelsSetup.h"

#include "core/Startup.h"
#include "models/FTNClass.h"
#include "models/editions/Editions.h"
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
