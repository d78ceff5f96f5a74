// The system panel's option dialogs: the system options and the firmware
// version check.
#include <QPushButton>

#include "main_window/ui/FirmwareCheckDialog.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/SystemOptionsDialog.h"
#include "platform/ui/ModalRunner.h"

namespace mainwindow {

void MainWindow::ConnectOptionDialogs() {
  connect(pnlSystem_->btnSysPara, &QPushButton::clicked, this, &MainWindow::btnSysParaClick);
  connect(pnlSystem_->btnCheckPrtFwVer, &QPushButton::clicked, this, &MainWindow::btnCheckPrtFwVerClick);
}

void MainWindow::btnSysParaClick() {
  SystemOptionsDialog dialog;
  platform::ui::ExecModal(dialog);
}

void MainWindow::btnCheckPrtFwVerClick() { ShowCheckVerDialog(); }

}  // namespace mainwindow
