#pragma once
// Plugs the program layer into start-up: the program's edition at the core's
// edition step, and the layer's objects (ProgramLayerObjects.h) at their step of the
// start-up and shut-down order.
namespace program {

void RegisterProgramLayer();

}  // namespace program
