#pragma once
// Makes the program's main window for the edition: the compact window when
// the edition asks for it, else the full one. The window frees itself, and at
// its end the run's objects, when it is closed.
#include <functional>

class QWidget;

namespace mainwindow {

// The frame the compact window shows on its panel "pnlDownAutoTempFile" (the
// auto-template and file downloads), made by the layer that builds it; without
// a maker the panel stays empty. A frame that also derives from WindowPart
// follows the window's ApplyLanguage, ModelChanged and Release. Owned by the
// application context.
struct CompactWindowFrame {
  std::function<QWidget*()> make;
};

// Shows the window made and answers it.
QWidget* CreateMainWindow();

}  // namespace mainwindow
