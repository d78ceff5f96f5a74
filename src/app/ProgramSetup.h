#pragma once
// Plugs every layer into the program's start-up order: the dialog facade, the
// core windows, the models, the main window with its plugged-in parts and the
// port dialogs. The
// application object must exist; the caller adds the message loop and runs
// ProgramMain.
void SetUpProgram();
