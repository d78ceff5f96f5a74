// Rules 17 to 33: the test buttons, the screen-file and ribbon controls, the
// per-model defaults, the serial rows, the tool buttons, the
// menu items, the firmware frame and the interface pages' tabs.
#include "main_window/ControlRules.h"

namespace mainwindow {

namespace {

// Rules 18 and 19: the clock button, the screen-file group and its picture kinds, the ribbon row.
void ScreenAndRibbon(const RuleInput& in, ControlPlan& p) {
  const catalog::ToolFacts& tools = in.Tools();
  p.Set("btnRTC").visible = !tools.noRtc;
  p.Set("grpDownScreenFile").visible = tools.screenFiles;
  const bool ribbon = in.Pages().ribbonRow;
  p.Show({"cmbRibbon", "lblRibbon"}, ribbon);
  p.Set("txtSupport_Ribbon").visible = in.debugMarker;
  p.Caption("txtSupport_Ribbon", in.Text(ribbon ? "Lang_All_00010024_11" : "Lang_All_00010023_11"));
  QStringList pictures{in.Text("FormScreen_pct1")};
  if (in.protocolMode == 2) {
    if (!tools.screenPictureOnly) pictures << in.Text("FormScreen_pct2");
  } else if (in.protocolMode == 1 && tools.screenRfidByKey) {
    pictures << in.Text("FormScreen_pct2") << in.Text("msgDL") + QStringLiteral("RFID");
  } else if (tools.screenPicture2) {
    pictures << in.Text("FormScreen_pct2");
  }
  p.Items("ComboBox1", pictures);
  RibbonAndProtocolItems(in, p);
}

// Rule 21: the serial page's rows.
void SerialRows(const RuleInput& in, ControlPlan& p) {
  p.Show({"cbbDataBits", "lblDataBits", "cbbParity", "lblParity", "cmbFlowControl", "lblFlowControl", "cbbStopBits",
          "Label16"},
         in.Interfaces().serialRows);
}

// Rules 25 and 26: the tool buttons and the font library.
void ToolButtons(const RuleInput& in, ControlPlan& p) {
  const catalog::ToolFacts& tools = in.Tools();
  p.Set("btnT_Fonts").visible = !tools.noFontsButton;
  p.Set("btnT_CT").visible = !tools.noCommandTestButton;
  p.Set("btnT_Test").visible = !tools.noTestButton;
  bool fontLibrary = false;
  if (tools.fontLibrary) fontLibrary = tools.fontLibraryFactoryOnly ? in.factoryMode : true;
  p.Show({"btnT_DownFontLib", "btnT2_DownFontLib", "FontLibFrame"}, fontLibrary);
  const bool csv = (in.protocolMode == 1 && tools.csvDownloadByKey) || tools.csvDownload;
  p.Show({"btnT_DownloadCSV", "btnT2_DownloadCSV"}, csv);
  p.Show({"btnT_DownloadRFID", "btnT2_DownRFID"}, false);
  p.Show({"btnT_DownPDF", "btnT2_DownPDF"}, tools.pdfDownload);
  p.Set("grpDownloadEnvVar").visible = tools.envVarDownload && in.factoryMode;
}

// Rules 28 to 31: the "more" button, the menu items, the font memories, the advanced settings.
void MenusAndFonts(const RuleInput& in, ControlPlan& p) {
  const catalog::ToolFacts& tools = in.Tools();
  bool more = in.factoryMode ? !tools.noMoreButtonFactory : tools.moreButton;
  if (tools.noMoreButton) more = false;
  p.Set("btnMore").visible = more;
  p.Set("mitemResetPrinter").visible = in.debugMode;
  p.Set("mitembtParameters").visible = false;
  p.Set("mitemFactory").visible = in.factoryMode;
  p.Show({"mitemDownPaperRollKey", "mitemDownCarbonBeltKey"}, tools.paperRollKeys);
  if (tools.fontMemoryEOnly) p.Items("cmbFontID", {in.Text("cmbLakeBoart2")});
  else p.Items("cmbFontID", {in.Text("cmbLakeBoart1"), in.Text("cmbLakeBoart2")});
  p.Call(Builder::FontMemoryItem);
  p.Set("btnAdvancedSettings").visible = in.factoryMode && tools.advancedSettings;
}

// Rules 32 and 33: the firmware frame and the interface pages.
void FirmwareAndInterfaces(const RuleInput& in, ControlPlan& p) {
  const bool ota = in.Tools().otaFirmware;
  p.Set("FirmwareFrame").visible = ota;
  if (ota) p.Call(Builder::FirmwareSelectLabel);
  p.Set("lblSelectFile").visible = !ota;
  const catalog::PageFacts& pages = in.Pages();
  p.Set("tabRS232").visible = !pages.noSerialTab;
  p.Set("tabNet").visible = !pages.noEthernetPort;
  p.Set("tabV6").visible = pages.ipv6Page && pages.ipv6Entry;
  p.Set("tabWifi").visible = !pages.noWifiPort;
}

}  // namespace

void ToolRules(const RuleInput& in, RuleResult& out) {
  ControlPlan& p = out.plan;
  p.Call(Builder::LayoutTestButtons);
  ScreenAndRibbon(in, p);
  // A language change applies the model again; the user's edits stay.
  out.seams.loadDefaults = !in.languageReapply;
  SerialRows(in, p);
  RetreatSwitchAndFlowItems(in, p);
  Page2ListItems(in, p);
  CustomerCodeAndRepeatItems(in, p);
  p.Call(Builder::RangeTips);
  ToolButtons(in, p);
  p.Call(Builder::PrintSpeedList);
  MenusAndFonts(in, p);
  FirmwareAndInterfaces(in, p);
}

}  // namespace mainwindow
