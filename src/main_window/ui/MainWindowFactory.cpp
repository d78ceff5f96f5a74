#include "main_window/ui/MainWindowFactory.h"

#include "core/AppContext.h"
#include "main_window/ui/MainWindow.h"
#include "models/editions/Edition.h"

namespace mainwindow {

QWidget* CreateMainWindow() {
  core::AppContext& context = core::Context();
  const models::Edition* edition = context.Find<models::Edition>();
  const CompactWindowHook& compact = context.Get<CompactWindowHook>();
  if (edition != nullptr && edition->CompactMainWindow == 1 && compact.make) return compact.make();
  auto* window = new MainWindow;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

}  // namespace mainwindow
