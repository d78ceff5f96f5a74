/*
 * Builds the Bluetooth page and moves its contents between the controls and a BluetoothPageState,
 * the plain value that the page's rules work on. A change of model, lists or switch follows one
 * path: capture the state, let a config function alter it, apply the result to the controls. The
 * constructor registers the read and write handlers as its last step, when the controls they need
 * exist, and the destructor takes them out again.
 */
#include "config_pages/ui/BluetoothPageWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/EditFilters.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/ui/NamedWidget.h"

namespace config::ui {
namespace {

constexpr int kNameMaxLength = 16;
constexpr int kPasswordMaxLength = 4;

}  // namespace

BluetoothPageWidget::BluetoothPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlBT"));
  PageGrid grid(this);
  cmbBtSwitch = grid.Combo("lblBtSwitch", "cmbBtSwitch", "chkRwFlag_BtSwitch");
  txtBTName = grid.Edit("lblBTName", "txtBTName", "chkRwFlag_BtName", "lblBTNameLen");
  LimitTyping(txtBTName, kNameMaxLength);
  cmbBtSimplePairing = grid.Combo("lblBtSimplePairing", "cmbBtSimplePairing", "chkRwFlag_BtSimplePairing");
  // Whether the model has simple pairing; the control rules caption it and show it in debug mode.
  auto* pairingNote = core::Named<QLineEdit>("txtSupport_BtSimplePairing", this);
  pairingNote->setReadOnly(true);
  pairingNote->hide();
  // Goes beside the simple pairing combo, so this has to run before the password row is added and
  // becomes the last one.
  grid.AddToLastRow(pairingNote);
  txtBTPWD = grid.Edit("lblBTPWD", "txtBTPWD", "chkRwFlag_BtPwd", "lblBTPWDLen");
  LimitTyping(txtBTPWD, kPasswordMaxLength);
  txtBTPWD->setEchoMode(QLineEdit::Password);
  // The only row without a tick box, hence the null flag name.
  cmbBluetoothMultiCnnection = grid.Combo("lblBluetoothMultiCnnection", "cmbBluetoothMultiCnnection", nullptr);
  txtBT_MAC = grid.Edits<6>("lblMAC", "txtBT_MAC", "chkRwFlag_BtMacAddr");
  // The six MAC edits share one name stem, by which they are locked together; the page starts with
  // the address shown but not editable.
  SetMacEditable(this, QStringLiteral("txtBT_MAC"), false);
  grid.Buttons(Button32, "Button32", Button33, "Button33");
  // The activated signal comes only from a choice by the user. ApplyState can therefore set this
  // combo from within the handler without starting it again.
  connect(cmbBtSwitch, &QComboBox::activated, this, &BluetoothPageWidget::cmbBtSwitchChange);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

BluetoothPageWidget::~BluetoothPageWidget() { config::UnregisterPage(config::Page::Bluetooth); }

config::BluetoothPageState BluetoothPageWidget::CaptureState() const {
  config::BluetoothPageState s;
  s.btSwitch = CaptureCombo(cmbBtSwitch);
  s.simplePairing = CaptureCombo(cmbBtSimplePairing);
  s.multiConnection = CaptureCombo(cmbBluetoothMultiCnnection);
  s.name = CaptureEdit(txtBTName);
  s.password = CaptureEdit(txtBTPWD);
  CaptureEdits(s.mac, txtBT_MAC);
  // The ticks travel one way: they are captured for the rules and the writer, but ApplyState does
  // not put them back, so a rule that alters the flags has no effect on the boxes.
  s.flags = CaptureFlags(this);
  return s;
}

void BluetoothPageWidget::ApplyState(const config::BluetoothPageState& s) {
  ApplyCombo(cmbBtSwitch, s.btSwitch);
  ApplyCombo(cmbBtSimplePairing, s.simplePairing);
  ApplyCombo(cmbBluetoothMultiCnnection, s.multiConnection);
  ApplyEdit(txtBTName, s.name);
  ApplyEdit(txtBTPWD, s.password);
  ApplyEdits(txtBT_MAC, s.mac);
}

config::BluetoothPageEnv BluetoothPageWidget::CaptureEnv() const {
  config::BluetoothPageEnv env = config::BluetoothModelEnv(ProgramLists(), ProgramPageEnv());
  // Keyed by object name and taken from the labels on screen, so messages name a field by the
  // caption the user sees in the current language.
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

void BluetoothPageWidget::ApplyModel() {
  // The whole state is captured first, so whatever the rule leaves alone is applied back as it
  // was.
  config::BluetoothPageState s = CaptureState();
  config::ApplyBluetoothModelLists(s, CaptureEnv());
  ApplyState(s);
}

void BluetoothPageWidget::ApplyPageOwnedLists() {
  auto s = CaptureState();
  config::ApplyBluetoothPageOwnedLists(s, CaptureEnv());
  ApplyState(s);
}

void BluetoothPageWidget::cmbBtSwitchChange() {
  config::BluetoothPageState s = CaptureState();
  config::BtSwitchChanged(s, CaptureEnv());
  ApplyState(s);
}

void BluetoothPageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"lblBtSwitch", "Lang_Norvo_00010006_11"},
                           {"lblBtSimplePairing", "Lang_Word_simple_pairing"},
                           {"lblBluetoothMultiCnnection", "Lang_Word_multiconn"},
                           {"Button32", "btnReadCurrenetPage"},
                           {"Button33", "btnSetCurrenetPage"}});
}

void BluetoothPageWidget::RegisterWithFlows() {
  QPointer<BluetoothPageWidget> self(this);
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadBluetoothPage, &config::WriteBluetoothPage);
  // Registered under the same page value that the destructor removes; the two must stay the same.
  config::RegisterPage(config::Page::Bluetooth, std::move(h));
}

}  // namespace config::ui
