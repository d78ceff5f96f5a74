#pragma once
// Plugs every layer into the program's start-up order: the run objects of
// every layer, the dialog facade, the core windows, the models, the main window
// with its plugged-in parts and the port dialogs. The application object must
// exist; the caller adds the message loop and runs ProgramMain.
namespace core {
class AppContext;
}

// Makes the run objects of every layer in the context, bottom-up: the hooks,
// registries and state that exist for the whole run and need nothing of
// start-up. SetUpProgram begins with it.
void MakeProgramObjects(core::AppContext& context);
void SetUpProgram(core::AppContext& context);
// The layers' parts alone: the models, the configuration pages, the download
// frames, the service windows and the production dialogs with their openers.
// SetUpProgram calls it; a test of the whole window calls it with its own
// dialog facade in place.
void RegisterProgramParts();
