/*
 * Installs the edition factory and leaves two functions in the core's start-up hooks; the layer's
 * objects are made only when those run.
 */
#include "program/ProgramLayerSetup.h"

#include "core/AppContext.h"
#include "core/StartupHooks.h"
#include "program/ProgramLayerObjects.h"
#include "program/editions/ProgramEdition.h"

namespace program {

void RegisterProgramLayer() {
  InstallEditionFactory();
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  hooks.createModelObjects = CreateProgramLayerObjects;
  hooks.freeModelObjects = FreeProgramLayerObjects;
}

}  // namespace program
