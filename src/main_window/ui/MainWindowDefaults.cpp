// What the window makes once its plugged-in parts exist: the parts that hang
// on their components (the test panel's, the printer panel's, the "+" menu)
// and the developer's preset of the environment-variable line.
#include <QComboBox>

#include "core/DebugMarkers.h"
#include "main_window/ui/MainWindow.h"

namespace mainwindow {

namespace {

// The environment-variable line the downloads offer the developer to send.
const QString kEnvVarTestText = QStringLiteral("TEST_VAR=1");

}  // namespace

void MainWindow::InitFormDefaults() {
  testPart_ = new TestPanelPart(*this);
  printerPart_ = new PrinterPanelPart(*this);
  moreMenu_ = new MoreMenu(*this);
  if (auto* envVar = Component<QComboBox>(QStringLiteral("cmbEnvVar")); envVar != nullptr && core::IsDebugMode())
    envVar->setCurrentText(kEnvVarTestText);
}

}  // namespace mainwindow
