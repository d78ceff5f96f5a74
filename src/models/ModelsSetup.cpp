/*
 * Installs the edition factory and gives the start-up hooks the functions that create and free the
 * model objects; neither function is called here.
 */
#include "models/ModelsSetup.h"

#include "core/AppContext.h"
#include "core/StartupHooks.h"
#include "models/ModelObjects.h"
#include "models/editions/ProgramEdition.h"

namespace models {

void RegisterModelsLayer() {
  InstallEditionFactory();
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createModelObjects = CreateModelObjects;
  hooks.freeModelObjects = FreeModelObjects;
}

}  // namespace models
