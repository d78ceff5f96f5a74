#pragma once
// Plugs every layer into the program's start-up order: the dialog facade, the
// core windows, the models, the main window with its plugged-in parts and the
// port dialogs. The
// application object must exist; the caller adds the message loop and runs
// ProgramMain.
void SetUpProgram();
// The layers' parts alone: the models, the configuration pages, the download
// frames, the service windows and the production dialogs with their openers.
// SetUpProgram calls it; a test of the whole window calls it with its own
// dialog facade in place.
void RegisterProgramParts();
