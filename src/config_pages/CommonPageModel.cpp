// The common page for the model just applied: its lists and environment.
#include "config_pages/CommonInterplay.h"
#include "config_pages/CommonPage.h"
#include "config_pages/LangTexts.h"
#include "program/ParamValueLists.h"

namespace config {

namespace {
// The old index belonged to the old items, so the choice is cleared whenever the items are
// replaced.
void Load(ComboField& combo, const QStringList& items) {
  combo.items = items;
  combo.Select(-1);
}
}  // namespace

// Builds the lists in the model object first, then loads combos from them. ModelEnv takes the
// lists as they stand, so for a new model it gives the right ones only after this has run.
void ApplyPageOwnedLists(CommonPageState& s, program::ParamValueLists* lists, const PageEnv& facts) {
  if (lists == nullptr) return;
  program::ParamValueLists& q = *lists;
  q.BuildRibbonList(&q.RibbonList);
  q.BuildZPrintModeList(&q.ZPrintModeList);
  q.BuildPrintModeArrays();
  q.BuildPaperSensorList(&q.PaperSensorList, 2);
  q.BuildSensorSelectList(&q.SensorSelectList, 2);
  q.BuildZHeadCloseList(&q.ZHeadCloseList);
  q.BuildZMediaPowerUpList(&q.ZMediaPowerUpList);
  q.BuildPplList(&q.PplList);
  q.BuildReprintAfterErrorList(&q.ReprintAfterErrorList, facts.ModeOne() ? 2 : 1);
  q.BuildMileageSwitchList(&q.MileageSwitchList);
  q.BuildCutterRetreatList(&q.CutterRetreatList);
  using valuelists::ListCaptions;
  // The key protocol and the text protocol keep separate print mode lists; both were built above,
  // and the rule in force picks whose captions are shown.
  Load(s.printMode, facts.KeyRule() ? ListCaptions(q.ZPrintModeList) : q.PrintModeCaptions);
  // No print mode is chosen yet, so no cutter type stands beside it: a choice
  // made for an earlier model must not reach this printer.
  HideCutterType(s);
  Load(s.paperSensor, ListCaptions(q.PaperSensorList));
  Load(s.sensorSelect, ListCaptions(q.SensorSelectList));
  Load(s.speed, PrintSpeeds(facts));
}

// The page-owned step comes first because it rebuilds the lists whose captions are loaded here.
// The environment passed in supplies the facts and the wording for the density range, not the
// lists.
void ApplyModelLists(CommonPageState& s, program::ParamValueLists* lists, const CommonPageEnv& before) {
  if (lists == nullptr) return;
  ApplyPageOwnedLists(s, lists, before);
  const program::ParamValueLists& q = *lists;
  using valuelists::ListCaptions;
  Load(s.ribbon, ListCaptions(q.RibbonList));
  Load(s.headClose, ListCaptions(q.ZHeadCloseList));
  Load(s.mediaPowerUp, ListCaptions(q.ZMediaPowerUpList));
  Load(s.reprintAfterError, ListCaptions(q.ReprintAfterErrorList));
  Load(s.mileageSwitch, ListCaptions(q.MileageSwitchList));
  Load(s.cutterRetreat, ListCaptions(q.CutterRetreatList));
  Load(s.protocol, ListCaptions(q.PplList));
  // ProtocolChanged works from the text the combo shows, so the first item must be selected before
  // the call; Load has just left the combo without a choice.
  s.protocol.Select(0);
  ProtocolChanged(s, before);
}

// Without the model object only the facts and the "to" word are filled in. The position indexes
// then keep their -1, which PaperSensorChanged takes as neither gap nor continuous.
CommonPageEnv ModelEnv(const program::ParamValueLists* lists, const PageEnv& facts) {
  CommonPageEnv env = WithFacts(CommonPageEnv{}, facts);
  env.toWord = LangText(QStringLiteral("lbl_to"));
  if (lists == nullptr) return env;
  const program::ParamValueLists& q = *lists;
  env.ribbonList = q.RibbonList;
  env.zPrintModeList = q.ZPrintModeList;
  env.paperSensorList = q.PaperSensorList;
  env.sensorSelectList = q.SensorSelectList;
  env.headCloseList = q.ZHeadCloseList;
  env.mediaPowerUpList = q.ZMediaPowerUpList;
  env.pplList = q.PplList;
  env.reprintAfterErrorList = q.ReprintAfterErrorList;
  env.mileageSwitchList = q.MileageSwitchList;
  env.printModeValues = q.PrintModeValues;
  env.printModeCaptions = q.PrintModeCaptions;
  env.cutterCaption = q.GetCutterCaption();
  env.peelCaption = q.GetPeelCaption();
  // These positions are compared with combo indexes, so they must come from the same build as the
  // lists the combos were loaded from.
  env.paperSensorGapIndex = q.PaperSensorPos.gap;
  env.paperSensorContinuousIndex = q.PaperSensorPos.continuous;
  env.sensorSelectTransmissiveIndex = q.SensorSelectPos.transmissive;
  env.sensorSelectReflectiveIndex = q.SensorSelectPos.reflective;
  return env;
}

// The resolution text selects the set of speeds, so the facts must already hold the printer's
// resolution when the speed combo is loaded.
QStringList PrintSpeeds(const PageEnv& facts) { return facts.Model().Speeds().ItemsAt(facts.length.dpiText); }

}  // namespace config
