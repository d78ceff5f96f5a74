/*
 * Lets the user choose one of the connected USB printers and makes it the current port. Execute
 * fills the dialog through FormShow and InitUSBPort, then runs it modally. btnConfirmClick turns
 * the chosen caption back into a descriptor by way of portList_, the list the combo was filled
 * from, then updates the USB default, the device handle, the current port and the settings in that
 * order. The choice is stored under PortKeyModel, so SetPortKey has to come before the user
 * confirms.
 */
#include "ports/ui/UsbPortDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ui/LanguageWidgets.h"
#include "core/ui/NamedWidget.h"
#include "ports/DefaultPorts.h"
#include "ports/PortMemory.h"
#include "ports/ui/PortDialog.h"
#include "program/DialogLayout.h"
#include "program/SettingsStore.h"
#include "program/value_lists/ui/ComboAdapter.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "ports/UsbPortList.h"

namespace {

// A new device handle for the chosen port. The old handle is released first,
// so neither it nor a port still open on it is left behind.
void RecreatePrinterHandle() {
  // Handle 0 means there is none yet, so nothing is destroyed then.
  if (printer::CurrentSession().Handle() != 0) printer::PrtLibDestroy();
  const std::int32_t status = printer::PrtLibCreate();
  printer::CurrentSession().SetLastStatus(status);
  auto* device = core::Context().Find<printer::PrinterDevice>();
  // Only status 0 counts as created, so a failed create also clears the flag an earlier handle had
  // set.
  if (device != nullptr) device->PrinterCreated = status == 0;
  if (status != 0) {
    platform::MessageRequest box;
    box.title = core::Language().msgTitleError;
    // A status of 7 gives "7:" followed by the message of the current language.
    box.text = QString::number(status) + u':' + core::Language().errCreatePrinter;
    box.icon = platform::MsgIcon::Error;
    platform::ShowMessage(box);
  }
}

}  // namespace

UsbPortDialog::UsbPortDialog(QWidget* parent)
    : QDialog(parent),
      lblUSBPort(core::Named<QLabel>("lblUSBPort", this)),
      cbbUsbNO(core::Named<QComboBox>("cbbUsbNO", this)),
      btnConfirm(core::Named<QPushButton>("btnConfirm", this)),
      btnCancel(core::Named<QPushButton>("btnCancel", this)) {
  setObjectName(QStringLiteral("Form21"));
  setModal(true);
  cbbUsbNO->setMinimumContentsLength(24);
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(lblUSBPort);
  portRow->addWidget(cbbUsbNO, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnConfirm);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(portRow);
  layout->addLayout(buttons);
  btnConfirm->setDefault(true);
  connect(btnConfirm, &QPushButton::clicked, this, &UsbPortDialog::btnConfirmClick);
  connect(btnCancel, &QPushButton::clicked, this, &UsbPortDialog::btnCancelClick);
  adjustSize();
  program::SetDialogBorder(this);
}

int UsbPortDialog::Execute() {
  // The dialog object can be run again, so the result of an earlier run is cleared first.
  setResult(0);
  FormShow();
  return platform::ui::ExecModal(*this);
}

void UsbPortDialog::FormShow() {
  setWindowTitle(core::LangCurrentText("lblUSBPortSet"));
  lblUSBPort->setText(core::LangCurrentText("FormETH_lblPort"));
  btnConfirm->setText(core::LangCurrentText("_OK"));
  btnCancel->setText(core::LangCurrentText("_Cancel"));
  setWindowIcon(QIcon(core::Language().appFilesDir + QStringLiteral("icon/icon16.ico")));
  InitUSBPort();
  core::ApplyLanguageFont(this);
}

void UsbPortDialog::InitUSBPort() {
  // One snapshot serves the port list, the combo and the search below, so they agree even when a
  // printer is plugged in meanwhile.
  const auto entries = platform::device::ListUsbPrinters();
  cbbUsbNO->clear();
  for (const auto& entry : entries) platform::ShowPlain(ports::UsbEntryText(entry));
  portList_ = ports::BuildUsbPortList(entries);
  valuelists::ui::LoadComboFromList(cbbUsbNO, &portList_);
  // The printer in use first: after a restart it is the one remembered for the
  // model, while the USB default is plain "USB" again.
  int found = 0;
  QString caption;
  const QString settings[] = {printer::CurrentSession().PortDescriptor(),
                              core::Context().Get<ports::DefaultPorts>().Of(ports::kKindUsb)};
  for (const QString& setting : settings) {
    const QString chosen = ports::UsbListedValueOfSetting(setting, entries);
    if (!chosen.isEmpty()) valuelists::ValueToCaption(chosen, &portList_, found, 0, caption);
    // The first setting that matches a listed printer wins; the USB default counts only when the
    // port in use is not in the list.
    if (found != 0) break;
  }
  if (found != 0) valuelists::ui::SelectComboItem(cbbUsbNO, caption);
  // Without a match the first printer is offered. An empty list stays at -1, and its empty caption
  // makes btnConfirmClick return with the dialog still open.
  if (cbbUsbNO->currentIndex() < 0 && cbbUsbNO->count() > 0) cbbUsbNO->setCurrentIndex(0);
}

void UsbPortDialog::btnConfirmClick() {
  const QString caption = cbbUsbNO->currentText();
  if (caption.isEmpty()) return;
  // A new device handle would close the port a running transfer holds.
  if (ports::ui::RefusedWhileTransferRuns()) return;
  int found = 0;
  QString value;
  // The combo is read by caption, so the list has to give the device name back; found tells
  // UsbDescriptorFor whether it did.
  valuelists::CaptionToValue(caption, &portList_, found, value);
  const QString descriptor = ports::UsbDescriptorFor(value, found != 0);
  core::Context().Get<ports::DefaultPorts>().Set(ports::kKindUsb, descriptor);
  // A failed create is told in its own box and does not stop the steps below: the choice still
  // becomes current and is remembered.
  RecreatePrinterHandle();
  ports::MakePortCurrent(descriptor);
  program::SettingsStore* settings = core::Context().Find<program::SettingsStore>();
  const bool saved = ports::SaveLastPortDescriptor(settings, PortKeyModel, descriptor);
  printer::CurrentSession().SetCompanionPortFlag(0);
  // A refused write is told only after the port has been applied, so the choice holds for this run
  // and the dialog still closes as accepted.
  if (!saved) core::PresentNotice(program::SettingsNotSavedNotice(settings), core::NoticeTexts(core::Language()));
  accept();
}

void UsbPortDialog::btnCancelClick() { reject(); }
