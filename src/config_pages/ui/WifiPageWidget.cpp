/*
 * Shows the wireless settings and links them to the read and write flows. Reads, writes and user
 * choices share one route: the controls are captured into a state, a page function changes or uses
 * that state, and ApplyState shows the result where there is one. This keeps the rules about which
 * setting affects which out of the widget. The page also installs a hook for the key check, which
 * its destructor has to take back together with the registration.
 */
#include "config_pages/ui/WifiPageWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "config_pages/PageRegistry.h"
#include "config_pages/ui/FieldBinding.h"
#include "config_pages/ui/PageGrid.h"
#include "config_pages/ui/StatePageHandlers.h"
#include "core/ui/NamedWidget.h"

namespace config::ui {

WifiPageWidget::WifiPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlWifi"));
  PageGrid grid(this);
  cmbWSwitch = grid.Combo("lblWSwitch", "cmbWSwitch", "chkRwFlag_WifiSwitch");
  cmbWifiMode = grid.Combo("lblWDHCP", "cmbWifiMode", "chkRwFlag_WifiMode");
  txtWName = grid.Edit("lblWName", "txtWName", "chkRwFlag_WifiName", "lblWNameLen");
  txtWName->setMaxLength(config::kWifiNameMaxLength);
  txtWPWD = grid.Edit("lblWPWD", "txtWPWD", "chkRwFlag_WifiPwd", "lblWPWDLen");
  txtWPWD->setEchoMode(QLineEdit::Password);
  // The null flag means this setting has no read/write check box; cmbSecretType below is built the
  // same way.
  cmbAcrossNet = grid.Combo("lblAcrossNet", "cmbAcrossNet", nullptr);
  cmbAcrossNet->hide();  // shown for the models that have it
  // The label is a widget of its own and would otherwise stay behind beside an empty cell.
  findChild<QWidget*>(QStringLiteral("lblAcrossNet"))->hide();
  cmbWifiDhcp = grid.Combo("Label10", "cmbWifiDhcp", "chkRwFlag_WifiDhcp");
  txtWIP = grid.Edits<4>("lblWIP", "txtWIP", "chkRwFlag_WifiIp");
  txtWSN = grid.Edits<4>("lblWSN", "txtWSN", "chkRwFlag_WifiSubNetmask");
  txtWGate = grid.Edits<4>("lblWGate", "txtWGate", "chkRwFlag_WifiGateway");
  txtWMAC = grid.Edits<6>("lblWMAC", "txtWMAC", "chkRwFlag_WifiMacAddr");
  // The address is for display: the user cannot edit it, but it is still captured and applied with
  // the other fields.
  for (QLineEdit* e : txtWMAC) e->setEnabled(false);
  cmbWifiAP_PwdNeeded = grid.Combo("lblWifiAP_PwdNeeded", "cmbWifiAP_PwdNeeded", "chkRwFlag_WifiPwdNeeded");
  cmbSecretType = grid.Combo("lblSecretType", "cmbSecretType", nullptr);
  btnDownloadSecret = core::Named<QPushButton>("btnDownloadSecret", this);
  btnDownloadSecret->hide();
  // Combo has already moved on to the next row, so Row() - 1 is the row of cmbSecretType, and
  // column 2 is the unit column beside it.
  grid.Layout()->addWidget(btnDownloadSecret, grid.Row() - 1, 2);
  grid.Buttons(Button38, "Button38", Button39, "Button39");
  // The activated signal comes from a user's choice, not from setting the index in code.
  // ApplyState can therefore set these combos without starting the change handlers again.
  connect(cmbWifiMode, &QComboBox::activated, this, &WifiPageWidget::cmbWifiModeChange);
  connect(cmbWifiDhcp, &QComboBox::activated, this, &WifiPageWidget::cmbWifiDhcpChange);
  connect(cmbSecretType, &QComboBox::activated, this, &WifiPageWidget::cmbSecretTypeClick);
  connect(btnDownloadSecret, &QPushButton::clicked, this, &WifiPageWidget::btnDownloadSecretClick);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

WifiPageWidget::~WifiPageWidget() {
  config::UnregisterPage(config::Page::WiFi);
  // The hook lives outside the page and would otherwise stay installed after it.
  config::Hooks().wifiKeyRequireCheck = nullptr;
}

config::WifiPageState WifiPageWidget::CaptureState() const {
  config::WifiPageState s;
  s.wlanSwitch = CaptureCombo(cmbWSwitch);
  s.mode = CaptureCombo(cmbWifiMode);
  s.dhcp = CaptureCombo(cmbWifiDhcp);
  s.acrossNet = CaptureCombo(cmbAcrossNet);
  s.pwdNeeded = CaptureCombo(cmbWifiAP_PwdNeeded);
  s.secretType = CaptureCombo(cmbSecretType);
  s.name = CaptureEdit(txtWName);
  s.password = CaptureEdit(txtWPWD);
  CaptureEdits(s.ip, txtWIP);
  CaptureEdits(s.mask, txtWSN);
  CaptureEdits(s.gateway, txtWGate);
  CaptureEdits(s.mac, txtWMAC);
  // isHidden tells whether the button itself was hidden. isVisible would also be false while the
  // page is not on screen, and the next ApplyState would then hide a button that should show.
  s.downloadSecretVisible = !btnDownloadSecret->isHidden();
  s.flags = CaptureFlags(this);
  return s;
}

// As with the ticks of the serial page, s.flags is captured but not put back.
void WifiPageWidget::ApplyState(const config::WifiPageState& s) {
  ApplyCombo(cmbWSwitch, s.wlanSwitch);
  ApplyCombo(cmbWifiMode, s.mode);
  ApplyCombo(cmbWifiDhcp, s.dhcp);
  ApplyCombo(cmbAcrossNet, s.acrossNet);
  ApplyCombo(cmbWifiAP_PwdNeeded, s.pwdNeeded);
  ApplyCombo(cmbSecretType, s.secretType);
  ApplyEdit(txtWName, s.name);
  ApplyEdit(txtWPWD, s.password);
  ApplyEdits(txtWIP, s.ip);
  ApplyEdits(txtWSN, s.mask);
  ApplyEdits(txtWGate, s.gateway);
  ApplyEdits(txtWMAC, s.mac);
  btnDownloadSecret->setVisible(s.downloadSecretVisible);
}

config::WifiPageEnv WifiPageWidget::CaptureEnv() const {
  config::WifiPageEnv env = config::WifiModelEnv(ProgramLists(), ProgramPageEnv());
  for (const QLabel* label : findChildren<QLabel*>()) env.labels.insert(label->objectName(), label->text());
  return env;
}

void WifiPageWidget::ApplyModel() {
  RunChange([](config::WifiPageState& s, const config::WifiPageEnv& env) { config::ApplyWifiModelLists(s, env); });
}

// Runs one change as capture, change, apply. The environment is captured anew each time, so a
// change sees the current model and label texts. ApplyState then rewrites the controls from the
// state, including those the change did not touch.
template <typename Change>
void WifiPageWidget::RunChange(Change change) {
  config::WifiPageState s = CaptureState();
  change(s, CaptureEnv());
  ApplyState(s);
}

void WifiPageWidget::cmbWifiModeChange() {
  RunChange([](config::WifiPageState& s, const config::WifiPageEnv& env) { config::WifiModeChanged(s, env); });
}

void WifiPageWidget::cmbWifiDhcpChange() {
  RunChange([](config::WifiPageState& s, const config::WifiPageEnv& env) { config::WifiDhcpChanged(s, env); });
}

void WifiPageWidget::cmbSecretTypeClick() {
  RunChange([](config::WifiPageState& s, const config::WifiPageEnv&) { config::SecretTypeChanged(s); });
}

void WifiPageWidget::btnDownloadSecretClick() {
  const int type = cmbSecretType->currentIndex();
  // Index -1 (nothing chosen) and index 0 have no certificate to open. The callback is tested
  // before it is called, and it gets the index itself, so the third entry passes 2. If it answers
  // false, the page stays as it was.
  if (type < 1 || !openCertificates_ || !openCertificates_(type)) return;
  RunChange([](config::WifiPageState& s, const config::WifiPageEnv&) { config::NetworkKeyWrittenElsewhere(s); });
}

// Checks the controls as they stand at the moment of the call, not the state captured for a write.
QString WifiPageWidget::CheckWifiKeyRequire() const {
  return config::CheckWifiKeyRequire(CaptureState(), CaptureEnv());
}

void WifiPageWidget::ApplyLanguageTexts() {
  // Keys may belong to other captions: lblWPWD shows the text of lblBTPWD. lblWDHCP is not listed
  // and so takes the text of its own name.
  ApplyPageCaptions(this, {{"lblWSwitch", "Lang_Word_WifiSwitch2"}, {"lblWifiAP_PwdNeeded", "Lang_Word_MustPwd2"},
                           {"lblWIP", "lblIP"}, {"lblWSN", "lblSub"}, {"lblWGate", "lblGate"}, {"Label10", "lblDHCP"},
                           {"lblWPWD", "lblBTPWD"}, {"lblWMAC", "lblMAC"}, {"lblSecretType", "lblType"},
                           {"btnDownloadSecret", "lblCertificateDownload"}, {"Button38", "btnReadCurrenetPage"},
                           {"Button39", "btnSetCurrenetPage"}});
}

void WifiPageWidget::RegisterWithFlows() {
  QPointer<WifiPageWidget> self(this);
  // The guarded pointer makes the hook answer an empty text once the page is destroyed.
  config::Hooks().wifiKeyRequireCheck = [self] { return self ? self->CheckWifiKeyRequire() : QString(); };
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadWifiPage, &config::WriteWifiPage);
  config::RegisterPage(config::Page::WiFi, std::move(h));
}

}  // namespace config::ui
