#include "program/ProgramLayerSetup.h"

#include "core/AppContext.h"
#include "core/StartupHooks.h"
#include "program/ProgramLayerObjects.h"
#include "program/editions/ProgramEdition.h"

namespace program {

void RegisterModelsLayer() {
  InstallEditionFactory();
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createModelObjects = CreateModelObjects;
  hooks.freeModelObjects = FreeModelObjects;
}

}  // namespace program
