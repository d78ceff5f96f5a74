// The printer panel's handlers: the information read with the protocol it
// reveals, the state read, the serial-number write and the help file; and the
// lock that keeps every way to the port shut while a read-all or write-all
// holds it.
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>

#include "catalog/SelectedModel.h"
#include "config_pages/PrinterBusy.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ShellOpen.h"
#include "core/StartSwitches.h"
#include "main_window/PrinterPanelIo.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/PrinterPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/Connection.h"

namespace mainwindow {

namespace {

catalog::ProfilePtr SelectedProfile() { return core::Context().Get<catalog::SelectedModel>().Profile(); }

}  // namespace

void MainWindow::ConnectPrinterPanel() {
  PrinterPanel& panel = *printerPanel;
  const bool factory = core::Switches().FactoryMode();
  panel.txtNO->setEnabled(factory);
  panel.Button11->setVisible(factory);
  connect(panel.btnGetPrinterInfo, &QPushButton::clicked, this, &MainWindow::btnGetPrinterInfoClick);
  connect(panel.btnGetState, &QPushButton::clicked, this, &MainWindow::btnGetStateClick);
  connect(panel.Button11, &QPushButton::clicked, this, &MainWindow::Button11Click);
  connect(pnlSystem->btnHelp, &QPushButton::clicked, this, &MainWindow::btnHelpClick);
  connect(&core::Context().Get<config::PrinterBusy>(), &config::PrinterBusy::Changed, this,
          &MainWindow::FollowPrinterBusy);
}

void MainWindow::FollowPrinterBusy(bool busy) {
  // The groups, not their buttons: the buttons keep the enabled state their own rules gave them.
  for (QWidget* way : PortWays()) way->setEnabled(!busy);
}

bool MainWindow::PrinterBusyNow() { return core::Context().Get<config::PrinterBusy>().Busy(); }

QString MainWindow::DetectProtocolAndVersion() {
  const QString version = mainwindow::DetectProtocolAndVersion(*SelectedProfile());
  printerPanel->txtVersion->setText(version);
  pnlDFU->edtPFwCurrVer->setText(version);
  return version;
}

void MainWindow::ReadPrinterInfo() {
  PrinterPanel& panel = *printerPanel;
  const PrinterInfo info = mainwindow::ReadPrinterInfo(*SelectedProfile(), PanelRunOf(core::Switches()));
  panel.txtVersion->setText(info.version);
  pnlDFU->edtPFwCurrVer->setText(info.version);
  if (info.serialNo) panel.txtNO->setText(*info.serialNo);
  if (info.cutCount) panel.txtCutTimes1->setText(*info.cutCount);
  if (info.mileage) panel.txtMileage1->setText(*info.mileage);
}

void MainWindow::btnGetPrinterInfoClick() {
  if (PrinterBusyNow()) return;
  QPushButton* button = printerPanel->btnGetPrinterInfo;
  button->setEnabled(false);
  ShowWaiting();
  const auto restore = qScopeGuard([this, button] {
    HideWaiting();
    button->setEnabled(true);
  });
  const printer::Connection port = printer::ConnectCurrentPort();
  if (port.IsOpen()) ReadPrinterInfo();
}

void MainWindow::btnGetStateClick() {
  if (PrinterBusyNow()) return;
  PrinterPanel& panel = *printerPanel;
  panel.btnGetState->setEnabled(false);
  panel.REStatus->clear();
  const auto restore = qScopeGuard([&panel] { panel.btnGetState->setEnabled(true); });
  const std::optional<QStringList> keys = ReadPrinterState(*SelectedProfile());
  if (!keys || keys->isEmpty()) return;
  QStringList lines;
  for (const QString& key : *keys) lines << core::LangCurrentText(key);
  panel.REStatus->setPlainText(lines.join(QStringLiteral("\r\n")));
}

void MainWindow::Button11Click() {
  if (PrinterBusyNow()) return;
  switch (WriteSerialNumber(printerPanel->txtNO->text(), *SelectedProfile(), PanelRunOf(core::Switches()))) {
    case SerialWrite::Written:
      platform::ShowInfo(core::Language().msgTitleMessage, core::LangCurrentText("msgSSC") + QStringLiteral("\r\n") +
                                                               core::LangCurrentText("msgSRP"));
      break;
    case SerialWrite::Failed: platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData); break;
    case SerialWrite::NothingToWrite:
    case SerialWrite::PortNotOpened: break;
  }
}

void MainWindow::btnHelpClick() { core::ShellOpen(platform::paths::ProgramDir() + QStringLiteral("Help.chm")); }

}  // namespace mainwindow
