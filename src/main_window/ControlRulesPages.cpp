// Rules 1 to 16: the emulation pages' rows, page 2, the printer panel's
// counters, the common page's buttons and rows.
#include "main_window/ControlRules.h"

#include <algorithm>
#include <tuple>

namespace mainwindow {

namespace {

// Rules 1 and 2: the emulation pages' width and offset rows, by the same lists
// the DPL page stacks its rows by.
void EmulationRows(const RuleInput& in, ControlPlan& p) {
  const catalog::PageFacts& pages = in.Pages();
  const bool widthHidden = in.protocolMode == 1 || in.protocolMode == 0 || pages.labelWidthSkip;
  p.Show({"lblZPrintWidth", "txtZPrintWidth", "lblmm5", "lblDLabelWidth", "txtDLabelWidth", "lblmm2"}, !widthHidden);
  const bool offsetsHidden = (in.protocolMode == 1 && pages.dplOffsetsHiddenByKey) || pages.dplOffsetsHidden;
  p.Show({"lblDColumnOffse", "txtDColumnOffse", "lblDColumnOffsetRangeTip", "lblmm3", "lblDRowOffset", "txtDRowOffset",
          "lblDRowOffsetRangeTip", "lblmm4"},
         !offsetsHidden);
}

// Rule 3: page 2's rows, with the offsets' captions set for every model (the
// caption pass's texts unless a row group names its own).
void Page2(const RuleInput& in, RuleResult& out) {
  out.page2 = config::PlanPage2Rows(in.Page2());
  ControlPlan& p = out.plan;
  p.Caption("lbl2HorizontalOffset",
            in.Text(out.page2.horizontalCaptionKey.value_or(QStringLiteral("lblXAxisOffset"))));
  p.Caption("lbl2VerticalOffset", in.Text(out.page2.verticalCaptionKey.value_or(QStringLiteral("lblYAxisOffset"))));
  if (out.page2.qrCodeVersions) p.Items("cmbQRCodeVersion", config::QrCodeVersionItems());
  if (out.page2.thresholdLevels) p.Items("cmb_learn_threshold_level", config::LearnThresholdItems());
  const auto& rows = out.page2.placements;
  SensorGearItems(in, std::any_of(rows.begin(), rows.end(), [](const config::Page2Placement& r) {
                    return r.row == config::Page2Row::SensorGear;
                  }), p);
  p.Call(Builder::Page2Rows);
  p.Show({"Button24", "Button25"}, true);
  ParityItems(in, p);
}

// Rule 5: the cut counter and the mileage captions of the printer panel.
void Counters(const RuleInput& in, ControlPlan& p) {
  const bool cutCount = in.Protocol().cutCounter;
  p.Caption("lblCutTimes", in.Text(cutCount && in.Pages().cutTimesByCut ? "lblByCutTimes" : "lblCutTimes"));
  p.Show({"txtCutTimes1", "lblCutTimes"}, cutCount);
  const bool mileageReset = in.Pages().mileageReset;
  if (mileageReset) p.Caption("lblCutTimes", in.Text("lblPrtL"));
  else p.Caption("lblNO", in.Text("lblNo"));
  p.Caption("lblPrtL", in.Text(mileageReset ? "lblMilleage_Reset" : "lblPrtL"));
}

// Rules 8 to 10: the emulation pages' tabs and the resolution choice.
void EmulationTabs(const RuleInput& in, ControlPlan& p) {
  const catalog::PageFacts& pages = in.Pages();
  p.Set("tabZPL").visible = pages.noZplPage ? false : !in.printerList2;
  const bool prefixed = pages.emulationPrefix;
  // The prefixed captions are fixed words, the same in every language.
  p.Caption("tabZPL", prefixed ? QStringLiteral("PZPL") : in.Text("tabZPL"));
  p.Caption("tabDPL", prefixed ? QStringLiteral("PDPL") : in.Text("tabDPL"));
  p.Set("tabDPL").visible = pages.noDplPage ? false : !in.printerList2;
  const bool dpi = !pages.dpiSkip;
  p.Show({"cmbDpi", "edtLbl_Dpi"}, dpi);
}

// Rule 11: the Bluetooth page, whose MAC edits are shown but never typed in.
void BluetoothTab(const RuleInput& in, ControlPlan& p) {
  const bool shown = in.Pages().bluetoothPage;
  p.Set("tabBT").visible = shown;
  if (!shown) return;
  for (const char* mac : {"txtBT_MAC1", "txtBT_MAC2", "txtBT_MAC3", "txtBT_MAC4", "txtBT_MAC5", "txtBT_MAC6"})
    p.Set(mac).enabled = false;
}

// Rule 12: the tear-off offset's range hint.
void TearOffHint(const RuleInput& in, ControlPlan& p) {
  const QString dots = in.Text("lblDotUnit");
  if (in.protocolMode == 1 && in.Pages().tearOff400ByKey) {
    p.Caption("Label1", QStringLiteral("(-400~400) ") + dots);
  } else if (in.fixedTearOffRange) {
    if (in.lcid == QLatin1String("1049"))
      p.Caption("Label1", QStringLiteral("-120 ") + in.Text("lbl_to") + QStringLiteral(" 120 ") + dots);
    else if (in.lcid == QLatin1String("1033"))
      p.Caption("Label1", QStringLiteral("-120 ~ +120 ") + dots);
  } else if (in.Pages().tearOff60) {
    p.Caption("Label1", QStringLiteral("(-60~60) ") + in.Text("rdoMM"));
  } else if (in.Pages().tearOff500) {
    p.Caption("Label1", QStringLiteral("(-80~500) ") + dots);
  } else {
    p.Caption("Label1", QStringLiteral("(-120~120) ") + dots);
  }
}

// Rule 14: the mileage switch and authorization count, placed for the one
// model that has them.
void MileageRows(const RuleInput& in, ControlPlan& p) {
  if (!in.Pages().mileageSwitchRow) {
    p.Show({"lblMilleageSwitch", "cmbMilleageSwitch", "lblAuthorizationCount", "txtAuthorizationCount"}, false);
    return;
  }
  constexpr int kSwitchTop = 319, kCountTop = 342, kLabelLeft = 19, kInputLeft = 206;
  for (const auto& [name, top, left] : {std::tuple{"lblMilleageSwitch", kSwitchTop, kLabelLeft},
                                        {"cmbMilleageSwitch", kSwitchTop, kInputLeft},
                                        {"lblAuthorizationCount", kCountTop, kLabelLeft},
                                        {"txtAuthorizationCount", kCountTop, kInputLeft}}) {
    ControlSetting& s = p.Set(name);
    s.top = top;
    s.left = left;
  }
  p.Show({"lblMilleageSwitch", "cmbMilleageSwitch"}, in.agentMode);
  p.Set("txtAuthorizationCount").enabled = in.agentMode;
  p.Show({"lblAuthorizationCount", "txtAuthorizationCount"}, true);
}

// Rule 15: the speed unit and the pages' own Read and Set buttons.
void PageButtons(const RuleInput& in, ControlPlan& p) {
  p.Set("Label13").visible = !in.Pages().noSpeedUnit;
  const bool shown = !in.Pages().noPageButtons;
  constexpr int kFirst = 22, kLast = 41;
  for (int i = kFirst; i <= kLast; ++i) p.Set(QStringLiteral("Button%1").arg(i)).visible = shown;
}

}  // namespace

void PageRules(const RuleInput& in, RuleResult& out) {
  ControlPlan& p = out.plan;
  EmulationRows(in, p);
  Page2(in, out);
  out.seams.printerList2 = in.printerList2;
  Counters(in, p);
  p.Set("REStatus").readOnly = true;
  p.Set("cmbBuzzerVolume").enabled = in.Pages().buzzerVolumeChoosable;
  EmulationTabs(in, p);
  BluetoothTab(in, p);
  TearOffHint(in, p);
  p.Show({"cmbHeatAdj", "Label19"}, !in.Pages().noHeatAdj);
  MileageRows(in, p);
  PageButtons(in, p);
  p.Show({"lblReprintAfterError", "cmbReprintAfterError"}, in.reprintSupported && !in.Pages().noReprintRowEntry);
}

}  // namespace mainwindow
