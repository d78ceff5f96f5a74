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
  out.seams.secondCommonTab = in.In("Page2Models");
  p.Set("tabComSet2").visible = out.seams.secondCommonTab;
  p.Show({"lblSecretType", "cmbSecretType", "btnDownloadSecret"},
         (in.protocolMode == 1 && in.In("WifiSecretKeyModels")) || in.In("WifiSecretModels"));
  p.Call(Builder::SecretTypeClick);
  const QString common = in.Text("stbSS_tabComSet");
  if (out.seams.secondCommonTab) {
    p.Caption("tabComSet", common + QStringLiteral(" 1/2"));
    p.Caption("tabComSet2", common + QStringLiteral(" 2/2"));
  } else {
    p.Caption("tabComSet", common);
  }
  p.Set("tabComSet").visible = !in.In("NoCommonPageModels");
}

// Rule 38: the rows of the interface pages.
void InterfaceRows(const RuleInput& in, ControlPlan& p) {
  const bool modeOne = in.protocolMode == 1;
  p.Show({"lblWSwitch", "cmbWSwitch"}, in.wlanSwitch || in.In("WifiSwitchModels"));
  p.Show({"lblNetSwitch", "cmbNetSwitch"}, in.ethSwitch);
  p.Show({"lblPort", "txtport", "lblPortLimit"}, in.In("EthPortModels") || (modeOne && !in.In("NoCommonPageModels")));
  p.Show({"lblDNS", "txtdns1", "txtdns2", "txtdns3", "txtdns4", "Label46"}, modeOne && in.In("EthDnsModels"));
  p.Show({"lblWifiAP_PwdNeeded", "cmbWifiAP_PwdNeeded"},
         in.Has("FTNNo_wlan_key_require_1") || in.In("WifiKeyRequireModels"));
  p.Show({"lblBtSwitch", "cmbBtSwitch"}, in.btSwitch);
  p.Show({"lblBluetoothMultiCnnection", "cmbBluetoothMultiCnnection"}, modeOne && in.In("BtMultiConnModels"));
  MultiConnectionItems(in, p);
}

// Rule 40: the Bluetooth simple-pairing row.
void SimplePairing(const RuleInput& in, ControlPlan& p) {
  const bool supported = in.Has("FTNNo_BtSimplePairing_SupportStyle__01_IsY") || in.In("BtSimplePairingModels");
  p.Show({"lblBtSimplePairing", "cmbBtSimplePairing"}, supported);
  p.Set("txtSupport_BtSimplePairing").visible = false;
  p.Caption("txtSupport_BtSimplePairing", in.Text(supported ? kSupported : kUnsupported));
  p.Set("cmbBtSimplePairing").enabled = supported;
  if (!supported) p.Set("cmbBtSimplePairing").selection = -1;
  if (in.debugMarker) p.Show({"lblBtSimplePairing", "cmbBtSimplePairing", "txtSupport_BtSimplePairing"}, true);
}

// Rules 41 to 48: the tear-off row and the pages a model may lack.
void FeaturePages(const RuleInput& in, ControlPlan& p) {
  p.Show({"txtTearOff", "lblZTearOff", "Label1"}, !in.Has("FTNNo_TearOff_NotVisible"));
  if (in.ComboIn("TearOffHintHiddenModels")) p.Set("Label1").visible = false;
  p.Set("tabIntelligentVar").visible = in.Has("FTNNo_IntelligentVar_Tab") || in.ComboIn("IntelligentVarModels");
  p.Call(Builder::IntelligentVarLanguage);
  p.Set("tabRfidTest").visible = in.Has("FTNNo_RfidTest_SupportStyle__01_IsY") || in.In("RfidTestModels");
  p.Set("tabOtherA").visible = !(in.In("GetTabOtherAHiddenModels") || in.In("OtherPageHiddenModels") ||
                                 in.ComboIn("OtherPageHiddenEntries"));
  p.Set("TabSN").visible = in.ComboIn("SnPageModels") && in.factoryMode;
  p.Show({"edtlbl_Codepage", "cmbCodepage"}, !in.ComboIn("CodePageHiddenModels"));
  p.Show({"lblRibbonLength", "txtRibbonLength", "Label55"}, in.In("NfcRibbonModels") && in.factoryMode);
  p.Call(Builder::ShowOtherAPage);
}

// Rule 49: the printer firmware-version check, offered by the companion library.
void FirmwareVersionCheck(const RuleInput& in, ControlPlan& p) {
  const bool permitted = in.firmwareCheckPermitted;
  p.Set("btnChkPrtFwVer").enabled = permitted;
  p.Caption("txtSupport_PFwCurrVer", in.Text(permitted ? kSupported : kUnsupported));
  p.Show({"btnChkPrtFwVer", "edtPFwLastOutVer"}, permitted);
  p.Set("txtSupport_PFwCurrVer").readOnly = true;
  if (in.protocolMode == 1 || in.In("NoFirmwareCheckModels")) {
    p.Caption("txtSupport_PFwCurrVer", in.Text(kUnsupported));
    p.Show({"btnChkPrtFwVer", "edtPFwLastOutVer"}, false);
  }
}

}  // namespace

void InterfaceRules(const RuleInput& in, RuleResult& out) {
  const bool codePage = !in.ComboIn("CodePageNoAccessModels");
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
  const models::AboutLook& look = in.about;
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
  if (in.In("AboutGroupTopModels")) group.top = 40;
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
  p.Set("cmbCharSet").selection = in.Has("FTNNo_DownloadFonts_0_PrtTestTxtCi1") ? 0 : 1;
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
  return out;
}

config::Page2Facts RuleInput::Page2() const {
  config::Page2Facts facts;
  facts.inList = [this](const char* list) { return In(list); };
  facts.protocolMode = protocolMode;
  facts.wlanSwitch = wlanSwitch;
  facts.factoryMode = factoryMode;
  return facts;
}

}  // namespace mainwindow
