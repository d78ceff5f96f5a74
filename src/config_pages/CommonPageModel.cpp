// The common page for the model just applied: its lists and environment.
#include "catalog/SelectedModel.h"
#include "config_pages/CommonInterplay.h"
#include "config_pages/CommonPage.h"
#include "config_pages/ConfigLists.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/DebugMarkers.h"
#include "core/StartSwitches.h"
#include "models/ParamValueLists.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/Session.h"

namespace config {

namespace {
void Load(ComboField& combo, const QStringList& items) {
  combo.items = items;
  combo.Select(-1);
}
}  // namespace

void ApplyPageOwnedLists(CommonPageState& s) {
  models::ParamValueLists* lists = core::Context().Find<models::ParamValueLists>();
  if (lists == nullptr) return;
  models::ParamValueLists& q = *lists;
  q.BuildRibbonList(&q.RibbonList);
  q.BuildZPrintModeList(&q.ZPrintModeList);
  q.BuildPrintModeArrays();
  q.BuildPaperSensorList(&q.PaperSensorList, 2);
  q.BuildSensorSelectList(&q.SensorSelectList, 2);
  q.BuildZHeadCloseList(&q.ZHeadCloseList);
  q.BuildZMediaPowerUpList(&q.ZMediaPowerUpList);
  q.BuildPplList(&q.PplList);
  q.BuildReprintAfterErrorList(&q.ReprintAfterErrorList, printer::CurrentSession().ProtocolMode() == 1 ? 2 : 1);
  q.BuildMileageSwitchList(&q.MileageSwitchList);
  q.BuildCutterRetreatList(&q.CutterRetreatList);
  using valuelists::ListCaptions;
  Load(s.printMode, printer::UseKeyProtocol() ? ListCaptions(q.ZPrintModeList) : q.PrintModeCaptions);
  Load(s.paperSensor, ListCaptions(q.PaperSensorList));
  Load(s.sensorSelect, ListCaptions(q.SensorSelectList));
  Load(s.speed, CurrentPrintSpeeds());
}

void ApplyModelLists(CommonPageState& s, const CommonPageEnv& before) {
  models::ParamValueLists* lists = core::Context().Find<models::ParamValueLists>();
  if (lists == nullptr) return;
  ApplyPageOwnedLists(s);
  const models::ParamValueLists& q = *lists;
  using valuelists::ListCaptions;
  Load(s.ribbon, ListCaptions(q.RibbonList));
  Load(s.headClose, ListCaptions(q.ZHeadCloseList));
  Load(s.mediaPowerUp, ListCaptions(q.ZMediaPowerUpList));
  Load(s.reprintAfterError, ListCaptions(q.ReprintAfterErrorList));
  Load(s.mileageSwitch, ListCaptions(q.MileageSwitchList));
  Load(s.cutterRetreat, ListCaptions(q.CutterRetreatList));
  Load(s.protocol, ListCaptions(q.PplList));
  s.protocol.Select(0);
  ProtocolChanged(s, before);
}

CommonPageEnv ModelEnv() {
  CommonPageEnv env;
  if (const models::ParamValueLists* lists = core::Context().Find<models::ParamValueLists>()) {
    const models::ParamValueLists& q = *lists;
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
    env.agentMode = core::Switches().AgentMode();
    env.paperSensorGapIndex = q.PaperSensorPos.gap;
    env.paperSensorContinuousIndex = q.PaperSensorPos.continuous;
    env.sensorSelectTransmissiveIndex = q.SensorSelectPos.transmissive;
    env.sensorSelectReflectiveIndex = q.SensorSelectPos.reflective;
  }
  env.debugMode = core::IsDebugMode();
  env.langId = core::Language().langId;
  env.toWord = LangText(QStringLiteral("lbl_to"));
  return env;
}

QStringList CurrentPrintSpeeds() {
  SpeedListInput in;
  in.model = CurrentModel();
  const catalog::SelectedModel& selected = core::Context().Get<catalog::SelectedModel>();
  in.displayName = selected.GetCurPrtDefName();
  in.selectedName = selected.GetPrtDefName();
  in.dpiText = CurrentResolution().dpiText;
  return PrintSpeedItems(in);
}

}  // namespace config
