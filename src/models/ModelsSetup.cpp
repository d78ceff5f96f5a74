#include "models/ModelsSetup.h"

#include "core/Startup.h"
#include "models/ModelObjects.h"
#include "models/editions/ProgramEdition.h"

namespace models {

void RegisterModelsLayer() {
  InstallEditionFactory();
  StartupHooks& hooks = GlobalStartupHooks();
  hooks.createQeltVar = CreateModelObjects;
  hooks.freeQeltVar = FreeModelObjects;
}

}  // namespace models
