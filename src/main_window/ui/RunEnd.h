#pragma once
// What the program's main window frees when it goes, whichever of the two
// windows the edition opened: the port dialogs, the window's model session, the
// state of the shared start-up and then the layers' objects
// (core::FreeGlobalObjects). A window opened from another one frees none of it.
namespace mainwindow {

void FreeRunObjects();

}  // namespace mainwindow
