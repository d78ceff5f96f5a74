#pragma once
// The program layer's objects in the application context, made at start in this
// order and freed at shut-down in the reverse one: the settings store, the
// device object, the page limits and read flags, the parameter value lists and
// the companion library's message queue. The selected model is made with the
// catalogue's objects; shut-down frees it with these. The program's edition
// belongs to the core's edition steps (ProgramEdition.h), which make it before
// these objects and free it after them.
namespace core {
class AppContext;
}

namespace program {

// The layer's object for the whole run, made with the other layers' before
// start-up: the printer's command language.
void MakeProgramLayerObjects(core::AppContext& context);

// Makes the objects that do not exist yet.
void CreateProgramLayerObjects();
// Frees the objects that exist.
void FreeProgramLayerObjects();

}  // namespace program
