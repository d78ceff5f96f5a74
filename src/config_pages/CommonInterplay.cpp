/*
 * Carries a change of one common-page control over to the controls that depend on it, working only
 * on the page state and the model's facts. The functions read the selection already in the state,
 * so a combo has to be set before its function is called. PrintModeChanged shows or hides the
 * cutter type and, except on cutterTypeB models, goes on to CutterTypeChanged. The two name maps
 * search one table in opposite directions.
 */
#include "config_pages/CommonInterplay.h"

#include <array>


namespace config {
namespace {

struct NamePair {
  const char16_t* window;
  const char16_t* printer;
};
constexpr std::array<NamePair, 3> kProtocolNames{{{u"TSPL", u"TSC"}, {u"EPL", u"EPL"}, {u"ZPL", u"ZPL"}}};

// A caption without a match in the list gives an empty text, which equals none of the mode values
// and so ends in the hiding branch.
QString PrintModeValue(const CommonPageState& s, const CommonPageEnv& env) {
  int found = 0;
  QString value;
  valuelists::CaptionToValue(s.printMode.Text(), &env.zPrintModeList, found, value);
  return found == 1 ? value : QString();
}

void ShowCutterType(CommonPageState& s, bool enabled) {
  s.cutterType.visible = true;
  s.cutterType.enabled = enabled;
}

// An action combo is enabled unless the paper sensor forbids it: key 1 always
// allows it, key 2 allows it only with continuous paper, otherwise continuous
// paper forbids it.
bool ActionEnabled(bool always, bool continuousOnly, bool continuousChosen) {
  if (always) return true;
  if (continuousOnly) return continuousChosen;
  return !continuousChosen;
}

}  // namespace

void PrintModeChanged(CommonPageState& s, const CommonPageEnv& env) {
  const QString value = PrintModeValue(s, env);
  const bool keyMode = env.ModeOne();
  const catalog::PageFacts& model = env.Pages();
  if (model.cutterTypeA) {
    // On cutterTypeA models in ModeOne, "5" shows the cutter type locked on its first item, "10"
    // shows it open to choice, and "0" hides it. Outside ModeOne every value hides it.
    if ((value == u"1" || value == u"5") && keyMode) {
      ShowCutterType(s, false);
      s.cutterType.Select(0);
      s.cutterRetreat.Select(0);
    } else if (value == u"10" && keyMode) {
      ShowCutterType(s, true);
      s.cutterRetreat.Select(0);
    } else {
      HideCutterType(s);
    }
    CutterTypeChanged(s);
  } else if (model.cutterTypeB) {
    if (s.printMode.Text() == env.cutterCaption) ShowCutterType(s, true);
    else HideCutterType(s);
  } else if (model.cutterTypeC) {
    if (value == u"10") {
      ShowCutterType(s, true);
      s.cutterRetreat.Select(0);
    } else {
      HideCutterType(s);
    }
    CutterTypeChanged(s);
  } else {
    s.cutterType.visible = false;
    CutterTypeChanged(s);
  }
}

void CutterTypeChanged(CommonPageState& s) { s.cutterRetreat.Select(0); }

void HideCutterType(CommonPageState& s) {
  s.cutterType.index = -1;
  s.cutterType.visible = false;
  s.cutterType.enabled = false;
}

void PaperSensorChanged(CommonPageState& s, const CommonPageEnv& env) {
  const int chosen = s.paperSensor.index;
  // Both an unknown position and an empty selection are -1; without the range test they would
  // compare equal and count as continuous paper.
  const bool continuous = env.paperSensorContinuousIndex >= 0 && chosen == env.paperSensorContinuousIndex;
  const bool gap = env.paperSensorGapIndex >= 0 && chosen == env.paperSensorGapIndex;
  const catalog::PageFacts& model = env.Pages();
  s.headClose.enabled = ActionEnabled(model.headCloseAlways, model.headCloseContinuousOnly, continuous);
  s.mediaPowerUp.enabled = ActionEnabled(model.powerUpAlways, model.powerUpContinuousOnly, continuous);
  if (s.paperSensorUserChange && !model.sensorKeptOnPaperChange) {
    if (gap && env.sensorSelectTransmissiveIndex >= 0) s.sensorSelect.Select(env.sensorSelectTransmissiveIndex);
    else if (env.sensorSelectReflectiveIndex >= 0) s.sensorSelect.Select(env.sensorSelectReflectiveIndex);
  }
  // Stands outside the user-change test, so it also applies while the reader shows a value, and it
  // overrides the selection made just above.
  if (model.sensorFollowsPaper) s.sensorSelect.Select(gap ? 1 : 2);
}

void ProtocolChanged(CommonPageState& s, const CommonPageEnv& env) {
  const DensityRange range =
      DensityRangeFor(s.protocol.Text(), env.Pages(), env.protocolMode, env.language.langId, env.toWord);
  if (range.min) s.densityMin = range.min;
  if (range.max) s.densityMax = range.max;
  s.densityLabel = range.label;
}

QString MapProtocolName(const QString& name) {
  // "tsc" becomes "TSPL", and "epl" comes back in the table's spelling, "EPL".
  for (const NamePair& p : kProtocolNames)
    if (name.compare(QString::fromUtf16(p.printer), Qt::CaseInsensitive) == 0) return QString::fromUtf16(p.window);
  return name;
}

QString MapProtocolNameBack(const QString& name) {
  for (const NamePair& p : kProtocolNames)
    if (name.compare(QString::fromUtf16(p.window), Qt::CaseInsensitive) == 0) return QString::fromUtf16(p.printer);
  return name;
}

}  // namespace config
