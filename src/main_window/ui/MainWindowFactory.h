#pragma once
// Makes the program's main window for the edition: the full window, unless the
// edition asks for the compact one and a maker of it is installed in the
// application context. The window frees itself when it is closed.
#include <functional>

class QWidget;

namespace mainwindow {

// The maker of the compact main window of the editions that ask for it; it
// answers the window it made.
struct CompactWindowHook {
  std::function<QWidget*()> make;
};

// Shows the window made and answers it.
QWidget* CreateMainWindow();

}  // namespace mainwindow
