/*
 * Binds the controls of the two network pages to plain state structs, on which the page logic
 * outside these classes works. An action captures the controls and the environment, lets a config
 * function change the state, and applies the result. The constructors build the controls first and
 * register the page's handlers last, and the destructors unregister them. Edits made to a captured
 * state reach the screen only through ApplyState.
 */
#include "config_pages/ui/EthernetPageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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

const QString kDefaultPort = QStringLiteral("9100");

// Collects the label texts as they stand now, keyed by object name, so the result follows the
// current language.
template <typename Widget>
PageLabels LabelsOf(const Widget* page) {
  PageLabels labels;
  for (const QLabel* label : page->template findChildren<QLabel*>()) labels.insert(label->objectName(), label->text());
  return labels;
}

// Fits ReadEthernetPage to the three-argument form that SetStateHandlers is given; the detail text
// is dropped here.
bool ReadEthernet(config::EthernetPageState& s, const config::EthernetPageEnv& env, config::ReadTally& tally) {
  QString detail;
  return config::ReadEthernetPage(s, env, tally, detail);
}

}  // namespace

EthernetPageWidget::EthernetPageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlNet"));
  PageGrid grid(this);
  cmbNetSwitch = grid.Combo("lblNetSwitch", "cmbNetSwitch", "chkRwFlag_EthSwitch");
  cmbDHCP = grid.Combo("lblDHCP", "cmbDHCP", "chkRwFlag_EthDhcp");
  txtIP = grid.Edits<4>("lblIP", "txtIP", "chkRwFlag_EthIp");
  txtSN = grid.Edits<4>("lblSub", "txtSN", "chkRwFlag_EthSubNetmask");
  txtGate = grid.Edits<4>("lblGate", "txtGate", "chkRwFlag_EthGateway");
  // The DNS row passes nullptr where the other address rows name a read/write box, so it has no
  // flag of its own.
  txtdns = grid.Edits<4>("lblDNS", "txtdns", nullptr);
  grid.AddToLastRow(core::Named<QLabel>("Label46", this));
  txtIP_MAC = grid.Edits<6>("lblIPMAC", "txtIP_MAC", "chkRwFlag_EthMacAddr");
  // The MAC edits start locked; ticking chkRwFlag_EthMacAddr unlocks them once
  // InstallMacFlagsAndTips has connected the box.
  SetMacEditable(this, QStringLiteral("txtIP_MAC"), false);
  txtport = grid.Edit("lblPort", "txtport", nullptr, "lblPortLimit");
  txtport->setText(kDefaultPort);
  // The port edit starts hidden but still takes part in CaptureState, as a field with visible
  // false. ApplyState shows it when the state says so.
  txtport->hide();
  grid.Buttons(Button34, "Button34", Button35, "Button35");
  // activated reports a choice by the user, not an index set from code, so the ApplyState inside
  // cmbDHCPChange does not call the slot again.
  connect(cmbDHCP, &QComboBox::activated, this, &EthernetPageWidget::cmbDHCPChange);
  ApplyLanguageTexts();
  RegisterWithFlows();
}

EthernetPageWidget::~EthernetPageWidget() { config::UnregisterPage(config::Page::Ethernet); }

config::EthernetPageState EthernetPageWidget::CaptureState() const {
  config::EthernetPageState s;
  s.netSwitch = CaptureCombo(cmbNetSwitch);
  s.dhcp = CaptureCombo(cmbDHCP);
  CaptureEdits(s.ip, txtIP);
  CaptureEdits(s.mask, txtSN);
  CaptureEdits(s.gateway, txtGate);
  CaptureEdits(s.dns, txtdns);
  CaptureEdits(s.mac, txtIP_MAC);
  s.port = CaptureEdit(txtport);
  // Flags go one way: they are captured for the page logic, but ApplyState does not write them
  // back to the boxes.
  s.flags = CaptureFlags(this);
  const auto* macFlag = findChild<QCheckBox*>(QStringLiteral("chkRwFlag_EthMacAddr"));
  // isHidden tells whether the box itself was hidden. isVisible would also be false while the
  // whole page lies on a tab not shown.
  s.macFlagVisible = macFlag != nullptr && !macFlag->isHidden();
  return s;
}

void EthernetPageWidget::ApplyState(const config::EthernetPageState& s) {
  ApplyCombo(cmbNetSwitch, s.netSwitch);
  ApplyCombo(cmbDHCP, s.dhcp);
  ApplyEdits(txtIP, s.ip);
  ApplyEdits(txtSN, s.mask);
  ApplyEdits(txtGate, s.gateway);
  ApplyEdits(txtdns, s.dns);
  ApplyEdits(txtIP_MAC, s.mac);
  ApplyEdit(txtport, s.port);
}

config::EthernetPageEnv EthernetPageWidget::CaptureEnv() const {
  config::EthernetPageEnv env = config::EthernetModelEnv(ProgramLists(), ProgramPageEnv());
  env.labels = LabelsOf(this);
  return env;
}

// The lists are worked out on a captured copy, so fields the config function leaves alone return
// to the controls as they were.
void EthernetPageWidget::ApplyModel() {
  config::EthernetPageState s = CaptureState();
  config::ApplyEthernetModelLists(s, CaptureEnv());
  ApplyState(s);
}

void EthernetPageWidget::ApplyPageOwnedLists() {
  auto s = CaptureState();
  config::ApplyEthernetPageOwnedLists(s, CaptureEnv());
  ApplyState(s);
}

// Lets DhcpChanged work from the new choice, which the combo already holds when activated arrives,
// and then puts the whole state back.
void EthernetPageWidget::cmbDHCPChange() {
  config::EthernetPageState s = CaptureState();
  config::DhcpChanged(s, CaptureEnv());
  ApplyState(s);
}

// Works on a captured copy and applies nothing, so a failed check leaves the controls untouched.
QString EthernetPageWidget::CheckEthStaticAddress() const {
  return config::CheckEthStaticAddress(CaptureState(), CaptureEnv());
}

void EthernetPageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"lblNetSwitch", "Lang_Word_NetSwitch2"}, {"lblIPMAC", "lblMAC"},
                           {"lblPort", "FormETH_lblPort"}, {"Button34", "btnReadCurrenetPage"},
                           {"Button35", "btnSetCurrenetPage"}});
}

void EthernetPageWidget::RegisterWithFlows() {
  // The handler is stored outside the page, so it holds a QPointer that turns null when the page
  // is destroyed. It then returns an empty string, which means no objection.
  QPointer<EthernetPageWidget> self(this);
  config::PageHandlers h;
  // The environment passed in is ignored; the check captures its own, which also holds the page's
  // labels.
  h.checkBeforeSet = [self](const PageEnv&) { return self ? self->CheckEthStaticAddress() : QString(); };
  config::SetStateHandlers(h, this, &ReadEthernet, &config::WriteEthernetPage);
  config::RegisterPage(config::Page::Ethernet, std::move(h));
}

Ipv6PageWidget::Ipv6PageWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlV6"));
  PageGrid grid(this);
  txtlIPv6 = grid.Edit("lblIPv6", "txtlIPv6", "CheckBox7");
  txtV6SubnetLen = grid.Edit("lbV6SubnetLen", "txtV6SubnetLen", "CheckBox8");
  txtV6Gateway = grid.Edit("lblV6Gateway", "txtV6Gateway", "CheckBox9");
  grid.Buttons(Button36, "Button36", Button37, "Button37");
  ApplyLanguageTexts();
  // No checkBeforeSet is assigned here, unlike on the Ethernet page.
  config::PageHandlers h;
  config::SetStateHandlers(h, this, &config::ReadIpv6Page, &config::WriteIpv6Page);
  config::RegisterPage(config::Page::Ipv6, std::move(h));
}

Ipv6PageWidget::~Ipv6PageWidget() { config::UnregisterPage(config::Page::Ipv6); }

config::Ipv6PageState Ipv6PageWidget::CaptureState() const {
  config::Ipv6PageState s;
  s.address = CaptureEdit(txtlIPv6);
  s.prefixLength = CaptureEdit(txtV6SubnetLen);
  s.gateway = CaptureEdit(txtV6Gateway);
  // These boxes are named "CheckBox7" to "CheckBox9", without the chkRwFlag_ beginning. The empty
  // prefix matches every name, so all check boxes of the page are captured.
  s.flags = CaptureFlags(this, QString());
  return s;
}

void Ipv6PageWidget::ApplyState(const config::Ipv6PageState& s) {
  ApplyEdit(txtlIPv6, s.address);
  ApplyEdit(txtV6SubnetLen, s.prefixLength);
  ApplyEdit(txtV6Gateway, s.gateway);
}

config::Ipv6PageEnv Ipv6PageWidget::CaptureEnv() const {
  config::Ipv6PageEnv env = WithFacts(config::Ipv6PageEnv{}, ProgramPageEnv());
  // The labels come from this page's own widgets, so they have to be collected after the shared
  // facts are in place.
  env.labels = LabelsOf(this);
  return env;
}

void Ipv6PageWidget::ApplyLanguageTexts() {
  ApplyPageCaptions(this, {{"lblV6Gateway", "lblGate"}, {"Button36", "btnReadCurrenetPage"},
                           {"Button37", "btnSetCurrenetPage"}});
}

}  // namespace config::ui
