// The printer panel's handlers: the information read with the protocol it
// reveals, the state read, the serial-number write and the help file; and the
// lock that keeps every way to the port shut while a read-all or write-all
// holds it.
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QTextEdit>

#include "catalog/SelectedModel.h"
#include "config_pages/PageTexts.h"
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
#include "main_window/ui/PrinterPanelPart.h"
#include "main_window/ui/TestPanel.h"
#include "main_window/ui/SystemPanel.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"

namespace mainwindow {

namespace {

catalog::ProfilePtr SelectedProfile() { return core::Context().Get<catalog::SelectedModel>().Profile(); }

// Why a serial number was refused before anything was sent.
QString RefusalText(SerialWrite refusal) {
  if (refusal == SerialWrite::TooLong) return config::TextTooLongText(printer::KeyTextSize);
  return refusal == SerialWrite::Unsendable ? config::UnsendableTextText() : config::TextNotInCodePageText();
}

}  // namespace

PrinterPanelPart::PrinterPanelPart(MainWindow& window) : QObject(&window), window_(window) {
  PrinterPanel& panel = window_.Printer();
  const bool factory = core::Switches().FactoryMode();
  panel.txtNO->setEnabled(factory);
  panel.Button11->setVisible(factory);
  connect(panel.btnGetPrinterInfo, &QPushButton::clicked, this, &PrinterPanelPart::btnGetPrinterInfoClick);
  connect(panel.btnGetState, &QPushButton::clicked, this, &PrinterPanelPart::btnGetStateClick);
  connect(panel.Button11, &QPushButton::clicked, this, &PrinterPanelPart::Button11Click);
  connect(window_.System().btnHelp, &QPushButton::clicked, this, &PrinterPanelPart::btnHelpClick);
  connect(&core::Context().Get<config::PrinterBusy>(), &config::PrinterBusy::Changed, this,
          &PrinterPanelPart::FollowPrinterBusy);
}

QList<QWidget*> PrinterPanelPart::PortWays() const {
  const PrinterPanel& panel = window_.Printer();
  // A language change applies the model again, a parameter file loaded or
  // saved meanwhile would meet pages half read, and another port would send
  // the pages elsewhere.
  return {panel.Combobox5, panel.grpPort, panel.grbPrinterInfo, panel.grbPrinterState, window_.Tests().sboxTest,
          window_.Config().btnMore, window_.Config().btnLoad, window_.Config().btnSave,
          window_.System().cbbLanguageList};
}

void PrinterPanelPart::FollowPrinterBusy(bool busy) {
  // The groups, not their buttons: the buttons keep the enabled state their own rules gave them.
  for (QWidget* way : PortWays()) way->setEnabled(!busy);
}

std::optional<QString> PrinterPanelPart::DetectProtocolAndVersion() {
  std::optional<QString> version = mainwindow::DetectProtocolAndVersion(*SelectedProfile());
  if (!version) return std::nullopt;
  window_.Printer().txtVersion->setText(*version);
  window_.Firmware().edtPFwCurrVer->setText(*version);
  return version;
}

void PrinterPanelPart::ReadPrinterInfo() {
  PrinterPanel& panel = window_.Printer();
  const std::optional<PrinterInfo> read = mainwindow::ReadPrinterInfo(*SelectedProfile(), PanelRunOf(core::Switches()));
  // A read the line cut off at its first question has said so and learnt nothing.
  if (!read) return;
  const PrinterInfo& info = *read;
  panel.txtVersion->setText(info.version);
  window_.Firmware().edtPFwCurrVer->setText(info.version);
  // A value that did not come shows empty, not what an earlier printer said;
  // from a question the line failed under on, the edits keep what they showed.
  const struct {
    InfoQuestion question;
    QLineEdit* edit;
    const std::optional<QString>& value;
  } fields[] = {{InfoQuestion::SerialNo, panel.txtNO, info.serialNo},
                {InfoQuestion::CutCount, panel.txtCutTimes1, info.cutCount},
                {InfoQuestion::Mileage, panel.txtMileage1, info.mileage}};
  for (const auto& field : fields) {
    if (info.Answered(field.question)) field.edit->setText(field.value.value_or(QString()));
  }
}

void PrinterPanelPart::btnGetPrinterInfoClick() {
  if (MainWindow::PrinterBusyNow()) return;
  QPushButton* button = window_.Printer().btnGetPrinterInfo;
  button->setEnabled(false);
  window_.ShowWaiting();
  const auto restore = qScopeGuard([this, button] {
    window_.HideWaiting();
    button->setEnabled(true);
  });
  const printer::Connection port = printer::ConnectCurrentPort();
  if (port.IsOpen()) ReadPrinterInfo();
}

void PrinterPanelPart::btnGetStateClick() {
  if (MainWindow::PrinterBusyNow()) return;
  PrinterPanel& panel = window_.Printer();
  panel.btnGetState->setEnabled(false);
  panel.REStatus->clear();
  const auto restore = qScopeGuard([&panel] { panel.btnGetState->setEnabled(true); });
  const std::optional<QStringList> keys = ReadPrinterState(*SelectedProfile());
  if (!keys || keys->isEmpty()) return;
  QStringList lines;
  for (const QString& key : *keys) lines << core::LangCurrentText(key);
  panel.REStatus->setPlainText(lines.join(QStringLiteral("\r\n")));
}

void PrinterPanelPart::Button11Click() {
  if (MainWindow::PrinterBusyNow()) return;
  const SerialWrite result =
      WriteSerialNumber(window_.Printer().txtNO->text(), *SelectedProfile(), PanelRunOf(core::Switches()));
  switch (result) {
    case SerialWrite::Written:
      platform::ShowInfo(core::Language().msgTitleMessage, core::LangCurrentText("msgSSC") + QStringLiteral("\r\n") +
                                                               core::LangCurrentText("msgSRP"));
      break;
    case SerialWrite::Failed: platform::ShowError(core::Language().msgTitleError, core::Language().errWriteData); break;
    case SerialWrite::NotInCodePage:
    case SerialWrite::TooLong:
    case SerialWrite::Unsendable: platform::ShowError(core::Language().msgTitleError, RefusalText(result)); break;
    case SerialWrite::NothingToWrite:
    case SerialWrite::PortNotOpened:
    case SerialWrite::NotAsked:
      break;
  }
}

void PrinterPanelPart::btnHelpClick() { core::ShellOpen(platform::paths::ProgramDir() + QStringLiteral("Help.chm")); }

}  // namespace mainwindow
