#include "main_window/TestButtonLayout.h"

namespace mainwindow {

namespace {

Shown When(bool shown) { return shown ? Shown::Yes : Shown::No; }

TestButtonState Row(const char* name, Shown shown, std::optional<bool> enabled = std::nullopt) {
  return {name, shown, enabled};
}

// A learning button: hidden by its N feature, shown by its Y feature (which
// wins), otherwise shown in factory mode.
// Shown when the model says so, hidden when it says so, else in factory mode.
bool StudyButton(const TestLayoutInput& in, bool hidden, bool shown) {
  if (shown) return true;
  if (hidden) return false;
  return in.factoryMode;
}

// Outside the feature or list: factory mode decides, except for the tray models.
bool FactoryUnlessTray(const TestLayoutInput& in) { return in.factoryMode && !in.model->Protocol().trayModel; }

}  // namespace

QPoint TestGrid::Place(int index, int width) const {
  const int y = (index / 2) * (rowHeight + gap) + top;
  const int x = index % 2 == 0 ? left : 2 * left + width;
  return {x, y};
}

bool IsHavePaperAutoLearnStyle01(const TestLayoutInput& in) {
  return in.model->Tools().autoLearnWithPaper || FactoryUnlessTray(in);
}

bool IsNoPaperAutoLearnStyle01(const TestLayoutInput& in) {
  return in.model->Tools().autoLearnWithoutPaper || FactoryUnlessTray(in);
}

bool ShowLabelStudyButton(const TestLayoutInput& in) {
  return StudyButton(in, in.model->Tools().labelStudyHidden, in.model->Tools().labelStudyShown);
}

bool ShowBlackStudyButton(const TestLayoutInput& in) {
  return StudyButton(in, in.model->Tools().blackStudyHidden, in.model->Tools().blackStudyShown);
}

QList<TestButtonState> LayoutTestButtons(const TestLayoutInput& in) {
  const catalog::ToolFacts& m = in.model->Tools();
  const bool tray = in.model->Protocol().trayModel;
  const bool quorra = in.model->Protocol().quorraFamily;
  const bool labeller = in.model->Media().labeller;
  const bool keyMode = in.protocolMode == 1;
  const bool cutTest = m.cutTest;
  const bool buzzerTest = m.buzzerTest;
  // The advanced calibration is shown exactly when it is enabled for the model;
  // in the binary key protocol it and the auto-learn with paper are disabled.
  const bool advancedCalibration = !m.noAdvancedCalibration && !in.printerList2;
  const bool labelTests = quorra && in.factoryMode;
  const bool lhFilter = m.lhFilter;
  return {
      Row("btnCalibrateSensor", When(!tray)),
      Row("btnFactoryDefault", Shown::Yes),
      Row("btnConfigPage", When(!tray)),
      Row("btnPrintTestPage", When(!m.noTestPage)),
      Row("btnPrintModel", When(!tray)),
      Row("Button12", When(advancedCalibration), !keyMode),
      Row("Button6", When(cutTest), cutTest),
      Row("Button8", When(buzzerTest), buzzerTest),
      Row("BtnHavePaperAutoLearn", When(IsHavePaperAutoLearnStyle01(in)), !keyMode),
      Row("BtnNoPaperAutoLearn", When(IsNoPaperAutoLearnStyle01(in))),
      Row("Button16", When(ShowBlackStudyButton(in))),
      Row("Button15", When(ShowLabelStudyButton(in))),
      Row("btnDisplayLang", When(in.factoryMode && m.displayLanguageButton)),
      Row("btnRfidTest", When(in.debugMode)),
      Row("btnDownloadRfid", When(m.rfidDownload && in.factoryMode)),
      Row("btnBaddots", When(m.badDots)),
      Row("btnDispConfiguration", When(m.configDump)),
      Row("Button19", When(m.offsetTable19)),
      Row("Button20", When(m.offsetTable20)),
      Row("btnFenza", When(m.offsetTableFenza)),
      Row("Button50", When(m.offsetTable50)),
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

// The template-print models would keep the button as the model before left it;
// after one of the family that hides it, that left them without the production
// line's defaults and identity.
bool ProductionLineButtonShown(const TestLayoutInput& in) {
  return in.factoryMode && !in.model->Protocol().quorraFamily;
}

}  // namespace mainwindow
