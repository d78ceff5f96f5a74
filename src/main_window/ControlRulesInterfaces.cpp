// Rules 34 to 53: code-page access, the common pages' tabs, the interface
// rows, the Bluetooth pairing row, the tear-off row, the feature pages, the
// firmware-version controls, the character set and the files panel.
#include "main_window/ControlRules.h"

namespace mainwindow {

namespace {

const char* const kSupported = "Lang_All_00010024_11";
const char* const kUnsupported = "Lang_All_00010023_11";

// Rules 35 to 37: the two common tabs and the Wi-Fi security row.
void CommonTabs(const RuleInput& in, RuleResult& out) {
  ControlPlan& p = out.plan;
  out.seams.secondCommonTab = in.Pages().mediaPage;
  p.Set("tabComSet2").visible = out.seams.secondCommonTab;
  p.Show({"lblSecretType", "cmbSecretType", "btnDownloadSecret"},
         (in.protocolMode == 1 && in.Interfaces().wifiSecretByKey) || in.Interfaces().wifiSecret);
  p.Call(Builder::SecretTypeClick);
  const QString common = in.Text("stbSS_tabComSet");
  if (out.seams.secondCommonTab) {
    p.Caption("tabComSet", common + QStringLiteral(" 1/2"));
    p.Caption("tabComSet2", common + QStringLiteral(" 2/2"));
  } else {
    p.Caption("tabComSet", common);
  }
  p.Set("tabComSet").visible = !in.Pages().noCommonPage;
}

// Rule 38: the rows of the interface pages.
void InterfaceRows(const RuleInput& in, ControlPlan& p) {
  const bool modeOne = in.protocolMode == 1;
  const catalog::InterfaceFacts& ports = in.Interfaces();
  p.Show({"lblWSwitch", "cmbWSwitch"}, in.wlanSwitch || ports.wifiSwitch);
  p.Show({"lblNetSwitch", "cmbNetSwitch"}, in.ethSwitch);
  p.Show({"lblPort", "txtport", "lblPortLimit"}, ports.ethPort || (modeOne && !in.Pages().noCommonPage));
  p.Show({"lblDNS", "txtdns1", "txtdns2", "txtdns3", "txtdns4", "Label46"}, modeOne && ports.ethDns);
  p.Show({"lblWifiAP_PwdNeeded", "cmbWifiAP_PwdNeeded"}, ports.wifiKeyRequire);
  p.Show({"lblBtSwitch", "cmbBtSwitch"}, in.btSwitch);
  p.Show({"lblBluetoothMultiCnnection", "cmbBluetoothMultiCnnection"}, modeOne && ports.btMultiConnection);
  MultiConnectionItems(in, p);
}

// Rule 40: the Bluetooth simple-pairing row.
void SimplePairing(const RuleInput& in, ControlPlan& p) {
  const bool supported = in.Interfaces().btSimplePairingRow;
  p.Show({"lblBtSimplePairing", "cmbBtSimplePairing"}, supported);
  p.Set("txtSupport_BtSimplePairing").visible = false;
  p.Caption("txtSupport_BtSimplePairing", in.Text(supported ? kSupported : kUnsupported));
  p.Set("cmbBtSimplePairing").enabled = supported;
  if (!supported) p.Set("cmbBtSimplePairing").selection = -1;
  if (in.debugMarker) p.Show({"lblBtSimplePairing", "cmbBtSimplePairing", "txtSupport_BtSimplePairing"}, true);
}

// Rules 41 to 48: the tear-off row and the pages a model may lack.
void FeaturePages(const RuleInput& in, ControlPlan& p) {
  const catalog::PageFacts& pages = in.Pages();
  p.Show({"txtTearOff", "lblZTearOff", "Label1"}, !pages.tearOffHidden);
  if (pages.tearOffHintHiddenEntry) p.Set("Label1").visible = false;
  p.Set("tabIntelligentVar").visible = pages.intelligentVarPage;
  p.Call(Builder::IntelligentVarLanguage);
  p.Set("tabRfidTest").visible = pages.rfidTestPage;
  p.Set("tabOtherA").visible = !pages.otherPageHidden;
  p.Set("TabSN").visible = pages.serialNumberEntry && in.factoryMode;
  p.Show({"edtlbl_Codepage", "cmbCodepage"}, !pages.codePageHiddenEntry);
  p.Show({"lblRibbonLength", "txtRibbonLength", "Label55"}, pages.nfcRibbon && in.factoryMode);
  p.Call(Builder::ShowOtherAPage);
}

// Rule 49: the printer firmware-version check, offered by the companion library.
void FirmwareVersionCheck(const RuleInput& in, ControlPlan& p) {
  const bool permitted = in.firmwareCheckPermitted;
  p.Set("btnChkPrtFwVer").enabled = permitted;
  p.Caption("txtSupport_PFwCurrVer", in.Text(permitted ? kSupported : kUnsupported));
  p.Show({"btnChkPrtFwVer", "edtPFwLastOutVer"}, permitted);
  p.Set("txtSupport_PFwCurrVer").readOnly = true;
  if (in.protocolMode == 1 || in.Tools().noFirmwareCheck) {
    p.Caption("txtSupport_PFwCurrVer", in.Text(kUnsupported));
    p.Show({"btnChkPrtFwVer", "edtPFwLastOutVer"}, false);
  }
}

}  // namespace

void InterfaceRules(const RuleInput& in, RuleResult& out) {
  const bool codePage = !in.Pages().codePageNoAccessEntry;
  out.seams.codePageReadable = codePage;
  out.seams.codePageWritable = codePage;
  CommonTabs(in, out);
  InterfaceRows(in, out.plan);
  PairingAndMileageItems(in, out.plan);
  SimplePairing(in, out.plan);
  FeaturePages(in, out.plan);
  FirmwareVersionCheck(in, out.plan);
}

// The about panel by edition: its company line or contact text, its buttons,
// its company group and its logo.
void AboutPanel(const RuleInput& in, ControlPlan& p) {
  const program::AboutLook& look = in.about;
  ControlSetting& company = p.Set("lblCI");
  if (look.contactText.empty()) {
    company.caption = QString(8, u' ') + in.Text("lblCI");
  } else {
    company.caption = QString::fromUtf8(look.contactText.data(), static_cast<qsizetype>(look.contactText.size()));
    company.fontSize = 12;
  }
  p.Show({"btnAbout", "btnHelp"}, !look.hideAboutButtons);
  ControlSetting& group = p.Set("gpbCI");
  group.visible = !look.hideCompanyGroup;
  if (in.Tools().aboutGroupTop) group.top = 40;
  ControlSetting& logo = p.Set("Image1");
  logo.visible = !look.hideLogo;
  logo.left = look.logoLeft;
  logo.top = look.logoTop;
  logo.width = look.logoWidth;
  logo.height = look.logoHeight;
}

void EditionRules(const RuleInput& in, RuleResult& out) {
  ControlPlan& p = out.plan;
  AboutPanel(in, p);
  p.Show({"btnSysPara", "txtSupport_PFwCurrVer"}, false);
  MediaDhcpItems(in, p);
  // The character set follows the model's feature: double-byte (item 0) or UTF-8 (item 1).
  p.Set("cmbCharSet").selection = in.Tools().doubleByteCharSet ? 0 : 1;
  p.Append(FileTypePlan(in));
  p.Call(Builder::ArrangeToolButtons);
}

RuleResult EvaluateControlRules(const RuleInput& in) {
  RuleResult out;
  ReprintAfterErrorItems(in, out.plan);
  PageRules(in, out);
  ToolRules(in, out);
  InterfaceRules(in, out);
  EditionRules(in, out);
  // The model's saved defaults choose in the lists once every rule has filled them.
  if (out.seams.loadDefaults) out.plan.Call(Builder::DefaultSettings);
  return out;
}

config::Page2Facts RuleInput::Page2() const {
  config::Page2Facts facts;
  facts.profile = model;
  facts.protocolMode = protocolMode;
  facts.wlanSwitch = wlanSwitch;
  facts.factoryMode = factoryMode;
  return facts;
}

}  // namespace mainwindow
