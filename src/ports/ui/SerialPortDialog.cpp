/*
 * Lets the user pick a COM port with its line settings and joins the six choices into one serial
 * descriptor. FormShow refills the port list and selects the port remembered for the model, the
 * one in use or the kept indexes. btnOKClick checks that the chosen device is still there before
 * it hands the descriptor to ConfirmDescriptor. Lists() ties each combo to its index member; the
 * constructor, SelectFields and SelectKeptIndexes all walk that table.
 */
#include "ports/ui/SerialPortDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/TextEdits.h"
#include "core/ui/NamedWidget.h"
#include "ports/PortKinds.h"
#include "ports/PortMemory.h"
#include "ports/ui/PortWidgets.h"
#include "platform/Dialogs.h"
#include "program/SettingsStore.h"

namespace ports::ui {

using ports::ui::NamedCombo;

SerialPortDialog::SerialPortDialog(QWidget* parent)
    : PortDialog("frmRS232Set", ports::kKindCom, parent),
      cbbComNO(ports::ui::NamedPortCombo("cbbComNO", ports::ComPortChoices(), this)),
      cbbBaudRate(NamedCombo("cbbBaudRate", ports::BaudRateItems(), this)),
      cbbDataBits(NamedCombo("cbbDataBits", ports::DataBitsItems(), this)),
      cbbParity(NamedCombo("cbbParity", ports::ParityItems(), this)),
      cbbStopBits(NamedCombo("cbbStopBits", ports::StopBitsItems(), this)),
      cbbFlowControl(NamedCombo("cbbFlowControl", ports::FlowControlItems(), this)),
      lblComNO(core::Named<QLabel>("lblComNO", this)),
      lblBaudRate(core::Named<QLabel>("lblBaudRate", this)),
      lblDataBits(core::Named<QLabel>("lblDataBits", this)),
      lblParity(core::Named<QLabel>("lblParity", this)),
      lblStopBits(core::Named<QLabel>("lblStopBits", this)),
      lblFlowControl(core::Named<QLabel>("lblFlowControl", this)),
      btnOK(ports::ui::NamedButton("btnOK", this)),
      btnCancel(ports::ui::NamedButton("btnCancel", this)) {
  auto* form = new QFormLayout;
  form->addRow(lblComNO, cbbComNO);
  form->addRow(lblBaudRate, cbbBaudRate);
  form->addRow(lblDataBits, cbbDataBits);
  form->addRow(lblParity, cbbParity);
  form->addRow(lblStopBits, cbbStopBits);
  form->addRow(lblFlowControl, cbbFlowControl);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ports::ui::ButtonRow(btnOK, btnCancel));
  // Only the user's choices are kept: activated is not sent for selections made here.
  for (const ListRow& row : Lists()) {
    // The pointer is copied out because row ends with each pass while the lambda runs much later.
    // It points to a member of this dialog, which is also the connection's context, so the
    // connection goes when the member does.
    int* index = row.index;
    connect(row.combo, &QComboBox::activated, this, [index](int chosen) { *index = chosen; });
  }
  connect(btnOK, &QPushButton::clicked, this, &SerialPortDialog::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &SerialPortDialog::btnCancelClick);
  btnOK->setDefault(true);
  // The combos are built with nothing selected, so the start values show only through this call.
  SelectKeptIndexes();
  FixFrame();
}

// SelectFields pairs these rows with its texts by position, so a change of order here needs the
// same change there. Parity stands before data bits, unlike in the form.
std::array<SerialPortDialog::ListRow, 6> SerialPortDialog::Lists() {
  return {{{cbbComNO, &ComNoIndex},
           {cbbBaudRate, &BaudRateIndex},
           {cbbParity, &ParityIndex},
           {cbbDataBits, &DataBitsIndex},
           {cbbStopBits, &StopBitsIndex},
           {cbbFlowControl, &FlowControlIndex}}};
}

void SerialPortDialog::InitLanguage() {
  setWindowTitle(LangText("FormCOM_Caption"));
  lblComNO->setText(LangText("FormCOM_lblComNO"));
  lblFlowControl->setText(LangText("FormCOM_lblFlowControl"));
  btnOK->setText(LangText("FormCOM_btnOK"));
  btnCancel->setText(LangText("FormCOM_btnCancel"));
  lblDataBits->setText(LangText("lblDataBits"));
  lblBaudRate->setText(LangText("lblBaudRate"));
  lblStopBits->setText(LangText("lblStopBits"));
  lblParity->setText(LangText("lblParity"));
}

void SerialPortDialog::FormShow() {
  InitLanguage();
  // Ports may have come or gone since the last showing. The refill keeps the selected index and
  // not the name, so a known port is selected by name further down.
  ports::ui::RefillPortCombo(cbbComNO, ports::ComPortChoices());
  LoadIconAndFont();
  // The port remembered for the model, else the one in use; failing both, the
  // lists keep their selections (or take the kept indexes when the model
  // remembers no serial port).
  const ports::RememberedPort remembered =
      ports::ReadRememberedPort(core::Context().Find<program::SettingsStore>(), PortKeyModel);
  const bool serialRemembered = remembered.kindText.toInt() == ports::kKindCom;
  std::optional<ports::SerialFields> fields;
  if (serialRemembered) fields = ports::SplitSerialDescriptor(remembered.descriptor);
  // Also reached when the model remembers a serial port whose descriptor cannot be split.
  if (!fields) fields = ports::SplitSerialDescriptor(DescriptorInUse());
  if (fields) SelectFields(*fields);
  else if (!serialRemembered) SelectKeptIndexes();
}

void SerialPortDialog::SelectFields(const ports::SerialFields& fields) {
  const QString texts[] = {fields.port,     fields.baudRate, fields.parity,
                           fields.dataBits, fields.stopBits, fields.flowControl};
  int i = 0;
  for (const ListRow& row : Lists()) {
    // The port is found by the name in its item data, as its caption also tells the device. The
    // other lists are matched by the text they show; a text without an item gives -1 and leaves
    // that list with nothing selected.
    if (row.combo == cbbComNO) {
      ports::ui::SelectPortName(cbbComNO, texts[i++]);
    } else {
      row.combo->setCurrentIndex(row.combo->findText(texts[i++], Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
  }
}

void SerialPortDialog::SelectKeptIndexes() {
  for (const ListRow& row : Lists()) row.combo->setCurrentIndex(*row.index);
}

// The values fill SerialFields by position: the start values of the five fixed lists come out as
// 38400, None, 8, 1, RTS/CTS. A list with nothing selected gives an empty text.
ports::SerialFields SerialPortDialog::Fields() const {
  return {ports::ui::SelectedPortName(cbbComNO), cbbBaudRate->currentText(), cbbParity->currentText(),
          cbbDataBits->currentText(), cbbStopBits->currentText(), cbbFlowControl->currentText()};
}

void SerialPortDialog::btnOKClick() {
  // The name is bound to the device the list showed, which is looked for
  // again: unplugged meanwhile, another adapter may hold the name by now.
  const ports::SerialFields fields = Fields();
  const QString shown = ports::ui::SelectedPortPath(cbbComNO);
  if (ports::ShownComDeviceGone(fields.port, shown)) {
    // The message is made before the refill, which may put another caption at the selected index.
    // Nothing is confirmed and the dialog stays open for another choice.
    platform::ShowError(core::Language().msgTitleError,
                        core::FormatPercent(LangText("Lang_Err_PortUnplugged"), {cbbComNO->currentText()}));
    ports::ui::RefillPortCombo(cbbComNO, ports::ComPortChoices());
    return;
  }
  ConfirmDescriptor(ports::BuildSerialDescriptor(fields), shown);
}

void SerialPortDialog::btnCancelClick() { reject(); }

}  // namespace ports::ui
