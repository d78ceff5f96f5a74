// Rules 17 to 33: the test buttons, the screen-file and ribbon controls, the
// per-model defaults, the serial rows, the tool buttons, the
// menu items, the firmware frame and the interface pages' tabs.
#include "main_window/ControlRules.h"

namespace mainwindow {

namespace {

// Rules 18 and 19: the clock button, the screen-file group and its picture kinds, the ribbon row.
void ScreenAndRibbon(const RuleInput& in, ControlPlan& p) {
  p.Set("btnRTC").visible = !(in.Has("FTNNo_HLCD") || in.In("NoRtcModels"));
  p.Set("grpDownScreenFile").visible = in.Has("FTNNo_IsScreenFile");
  const bool ribbon = in.Has("FTNNo_IsRibbon") || in.In("RibbonRowModels");
  p.Show({"cmbRibbon", "lblRibbon"}, ribbon);
  p.Set("txtSupport_Ribbon").visible = in.debugMarker;
  p.Caption("txtSupport_Ribbon", in.Text(ribbon ? "Lang_All_00010024_11" : "Lang_All_00010023_11"));
  QStringList pictures{in.Text("FormScreen_pct1")};
  if (in.protocolMode == 2) {
    if (!in.In("ScreenPictureOnlyModels")) pictures << in.Text("FormScreen_pct2");
  } else if (in.protocolMode == 1 && in.In("ScreenRfidModels")) {
    pictures << in.Text("FormScreen_pct2") << in.Text("msgDL") + QStringLiteral("RFID");
  } else if (in.In("ScreenPicture2Models")) {
    pictures << in.Text("FormScreen_pct2");
  }
  p.Items("ComboBox1", pictures);
  RibbonAndProtocolItems(in, p);
}

// Rule 21: the serial page's rows.
void SerialRows(const RuleInput& in, ControlPlan& p) {
  p.Show({"cbbDataBits", "lblDataBits", "cbbParity", "lblParity", "cmbFlowControl", "lblFlowControl", "cbbStopBits",
          "Label16"},
         in.Has("FTNNo_DataBits"));
}

// Rules 25 and 26: the tool buttons and the font library.
void ToolButtons(const RuleInput& in, ControlPlan& p) {
  p.Set("btnT_Fonts").visible = !in.In("NoFontsButtonModels");
  p.Set("btnT_CT").visible = !in.In("NoCommandTestButtonModels");
  p.Set("btnT_Test").visible = !in.In("NoTestButtonModels");
  bool fontLibrary = false;
  if (in.Has("FTNNo_DownloadFontLib_0")) fontLibrary = in.In("FontLibFactoryModels") ? in.factoryMode : true;
  p.Show({"btnT_DownFontLib", "btnT2_DownFontLib", "FontLibFrame"}, fontLibrary);
  const bool csv = (in.protocolMode == 1 && in.In("CsvDownloadKeyModels")) || in.In("CsvDownloadModels");
  p.Show({"btnT_DownloadCSV", "btnT2_DownloadCSV"}, csv);
  p.Show({"btnT_DownloadRFID", "btnT2_DownRFID"}, false);
  p.Show({"btnT_DownPDF", "btnT2_DownPDF"}, in.In("PdfDownloadModels"));
  p.Set("grpDownloadEnvVar").visible = in.Has("FTNNo_DownloadEnvVar_0") && in.factoryMode;
}

// Rules 28 to 31: the "more" button, the menu items, the font memories, the advanced settings.
void MenusAndFonts(const RuleInput& in, ControlPlan& p) {
  bool more = in.factoryMode ? !in.In("NoMoreButtonFactoryModels") : in.Has("FTNNo_btnMore_0");
  if (in.In("NoMoreButtonModels")) more = false;
  p.Set("btnMore").visible = more;
  p.Set("mitemResetPrinter").visible = in.debugMode;
  p.Set("mitembtParameters").visible = false;
  p.Set("mitemFactory").visible = in.factoryMode;
  p.Show({"mitemDownPaperRollKey", "mitemDownCarbonBeltKey"}, in.Has("FTNNo_mitemDownPaperRollKey"));
  if (in.Has("FTNNo_DownloadFonts_0_RE1")) p.Items("cmbFontID", {in.Text("cmbLakeBoart2")});
  else p.Items("cmbFontID", {in.Text("cmbLakeBoart1"), in.Text("cmbLakeBoart2")});
  p.Call(Builder::FontMemoryItem);
  p.Set("btnAdvancedSettings").visible = in.factoryMode && in.Has("FTNNo_AdvancedSettings_0");
}

// Rules 32 and 33: the firmware frame and the interface pages.
void FirmwareAndInterfaces(const RuleInput& in, ControlPlan& p) {
  const bool ota = in.Has("FTNNo_DownloadDFU_Ota");
  p.Set("FirmwareFrame").visible = ota;
  if (ota) p.Call(Builder::FirmwareSelectLabel);
  p.Set("lblSelectFile").visible = !ota;
  p.Set("tabRS232").visible = !(in.Has("FTNNo_Port_ComType1__N") || in.In("NoSerialPageModels"));
  p.Set("tabNet").visible = !in.Has("FTNNo_Port_ETHType1__N");
  p.Set("tabV6").visible = in.In("Ipv6Models") && in.ComboIn("Ipv6Models");
  p.Set("tabWifi").visible = !in.Has("FTNNo_Port_WifiType1__N");
}

}  // namespace

void ToolRules(const RuleInput& in, RuleResult& out) {
  ControlPlan& p = out.plan;
  p.Call(Builder::LayoutTestButtons);
  ScreenAndRibbon(in, p);
  // A language change applies the model again; the user's edits stay.
  out.seams.loadDefaults = !in.languageReapply;
  if (out.seams.loadDefaults) p.Call(Builder::DefaultSettings);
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
