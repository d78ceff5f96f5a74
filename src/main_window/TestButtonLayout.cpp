#include "main_window/TestButtonLayout.h"

namespace mainwindow {

namespace {

Shown When(bool shown) { return shown ? Shown::Yes : Shown::No; }

TestButtonState Row(const char* name, Shown shown, std::optional<bool> enabled = std::nullopt) {
  return {name, shown, enabled};
}

// A learning button: hidden by its N feature, shown by its Y feature (which
// wins), otherwise shown in factory mode.
bool StudyButton(const TestLayoutInput& in, const char* hideKey, const char* showKey) {
  if (in.model.Has(showKey)) return true;
  if (in.model.Has(hideKey)) return false;
  return in.factoryMode;
}

// Outside the feature or list: factory mode decides, except for the tray models.
bool FactoryUnlessTray(const TestLayoutInput& in) { return in.factoryMode && !in.model.In("TrayModels"); }

}  // namespace

QPoint TestGrid::Place(int index, int width) const {
  const int y = (index / 2) * (rowHeight + gap) + top;
  const int x = index % 2 == 0 ? left : 2 * left + width;
  return {x, y};
}

bool IsHavePaperAutoLearnStyle01(const TestLayoutInput& in) {
  return in.model.Has("FTNNo_HavePaperAutoLearn_SupportStyle__01_IsY") || FactoryUnlessTray(in);
}

bool IsNoPaperAutoLearnStyle01(const TestLayoutInput& in) {
  return in.model.In("NoPaperLearnModels") || in.model.In("PrinterVersionModels") || FactoryUnlessTray(in);
}

bool ShowLabelStudyButton(const TestLayoutInput& in) {
  return StudyButton(in, "FTNNo_N_LabelStudy", "FTNNo_Y_LabelStudy");
}

bool ShowBlackStudyButton(const TestLayoutInput& in) {
  return StudyButton(in, "FTNNo_N_BlackStudy", "FTNNo_Y_BlackStudy");
}

QList<TestButtonState> LayoutTestButtons(const TestLayoutInput& in) {
  const ModelQuestions& m = in.model;
  const bool tray = m.In("TrayModels");
  const bool quorra = m.In("QuorraModels");
  const bool labeller = m.In("LabellerModels");
  const bool keyMode = in.protocolMode == 1;
  const bool cutTest = m.Has("FTNNo_CutTest");
  const bool buzzerTest = m.Has("FTNNo_BuzzerTest");
  // The advanced calibration is shown exactly when it is enabled for the model;
  // in the binary key protocol it and the auto-learn with paper are disabled.
  const bool advancedCalibration = !m.In("NoAdvCalibModels") && !in.printerList2;
  const bool labelTests = quorra && in.factoryMode;
  const bool lhFilter = m.In("LhFilterModels");
  return {
      Row("btnCalibrateSensor", When(!tray)),
      Row("btnFactoryDefault", Shown::Yes),
      Row("btnConfigPage", When(!tray)),
      Row("btnPrintTestPage", When(!m.Has("FTNNo_N_PrintTestPage"))),
      Row("btnPrintModel", When(!tray)),
      Row("Button12", When(advancedCalibration), !keyMode),
      Row("Button6", When(cutTest), cutTest),
      Row("Button8", When(buzzerTest), buzzerTest),
      Row("BtnHavePaperAutoLearn", When(IsHavePaperAutoLearnStyle01(in)), !keyMode),
      Row("BtnNoPaperAutoLearn", When(IsNoPaperAutoLearnStyle01(in))),
      Row("Button16", When(ShowBlackStudyButton(in))),
      Row("Button15", When(ShowLabelStudyButton(in))),
      Row("btnDisplayLang", When(in.factoryMode && m.Has("FTNNo_btnDisplayLang"))),
      Row("btnRfidTest", When(in.debugMode)),
      Row("btnDownloadRfid", When(m.In("RfidDownloadModels") && in.factoryMode)),
      Row("btnBaddots", When(m.In("BadDotModels"))),
      Row("btnDispConfiguration", When(m.In("ConfigDumpModels"))),
      Row("Button19", When(m.In("OffsetTable19Models"))),
      Row("Button20", When(m.In("OffsetTable20Models"))),
      Row("btnFenza", When(m.In("OffsetTableFenzaModels"))),
      Row("Button50", When(m.In("OffsetTable50Models"))),
      Row("btnArmMode", When(labeller)),
      Row("btnMesTest", quorra && in.factoryMode ? Shown::Yes : Shown::Unchanged),
      Row("btnPressureCalibration", When(labeller)),
      Row("btnLabelTest1", When(labelTests)),
      Row("btnLabelTest2", When(labelTests)),
      Row("btnLightprint", When(quorra)),
      Row("btnSetLhFilter", When(lhFilter)),
      Row("btnSetLhReset", When(lhFilter)),
      Row("btnPrintLast", When(quorra)),
      Row("Button3", When(quorra)),
      Row("Button21", When(in.testedSwitch)),
      Row("Button10", When(tray)),
      Row("Button13", When(tray)),
      // The sensor-wave capture is a developer's tool: last, so no other button moves.
      Row("btnPrintTestWaveData", When(in.debugMode)),
  };
}

std::optional<bool> ProductionLineButtonShown(const TestLayoutInput& in) {
  if (in.model.In("TemplatePrintModels")) return std::nullopt;
  return in.factoryMode;
}

}  // namespace mainwindow
