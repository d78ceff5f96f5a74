#pragma once
// The spine of the process: the start-up order of the shared objects, each made
// into the application context, and the shut-down order that frees them again.
// Layers above the core plug their objects in through the context's StartupHooks.
#include <QStringList>

namespace core {

// The first argument examined for "-Factory" and "-Tested".
void ParseStartupSwitches();

// Runs start-up, the message loop and returns the loop's exit code. The
// application object must exist already.
int ProgramMain(const QStringList& args);
// Frees the shared objects in shut-down order; a failing step stops the
// sequence with std::runtime_error("ERRNO:20200909_102701," + its message).
// Freeing what is gone already does nothing.
void FreeGlobalObjects();

}  // namespace core
