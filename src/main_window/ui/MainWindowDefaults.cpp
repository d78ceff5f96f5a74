// What the window sets once while its objects are made: the test grid, the
// configuration panel's menu with its developer items, and the handlers of the
// printer and test panels.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>

#include "core/DebugMarkers.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/MoreMenu.h"
#include "main_window/ui/PrinterPanelPart.h"
#include "main_window/ui/TestPanel.h"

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
