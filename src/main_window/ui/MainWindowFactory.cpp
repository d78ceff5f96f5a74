/*
 * Picks one of two window classes by the edition, shows it and returns a pointer that goes stale
 * once the window closes.
 */
#include "main_window/ui/MainWindowFactory.h"

#include "core/AppContext.h"
#include "main_window/ui/CompactWindow.h"
#include "main_window/ui/MainWindow.h"
#include "program/editions/Edition.h"

namespace mainwindow {

QWidget* CreateMainWindow() {
  // With no edition registered the full window is made.
  const program::Edition* edition = core::Context().Find<program::Edition>();
  QWidget* window = nullptr;
  if (edition != nullptr && edition->CompactMainWindow == 1) window = new CompactWindow(CompactWindow::Role::Program);
  else window = new MainWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

}  // namespace mainwindow
