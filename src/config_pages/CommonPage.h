#pragma once
// The common page (page 1 of the configuration area): ribbon, print mode and
// cutter, maximum length, tear-off, sensors, command language, buzzer, speed,
// density, reprint after error, mileage switch, heat adjustment and the
// authorization count. Its reader and writer work on a plain state that the
// GUI thread captures from the widgets and applies back.
#include <QHash>
#include <QString>
#include <optional>

#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "config_pages/Units.h"
#include "program/value_lists/ValueList.h"

namespace program {
class ParamValueLists;
}

namespace config {

class ReadTally;
class WritePlan;

struct CommonPageState {
  ComboField ribbon, printMode, cutterType, cutterRetreat, sensorSelect, mediaPowerUp, headClose, protocol, buzzer,
      speed, paperSensor, reprintAfterError, mileageSwitch, heatAdj;
  EditField maxLength, tearOff, density, authorizationCount;
  RwFlags flags;  // chkRwFlag_Ribbon ... chkRwFlag_HeatAdj
  // The density range the command language gives; nothing leaves it as it is.
  std::optional<int> densityMin, densityMax;
  QString densityLabel;  // Label7
  // Cleared while the reader selects the paper sensor, so the sensor selection keeps the printer's value.
  bool paperSensorUserChange = true;
};

// What the page's logic reads besides its controls, taken on the GUI thread.
struct CommonPageEnv : PageEnv {
  valuelists::ValueList ribbonList, zPrintModeList, paperSensorList, sensorSelectList, headCloseList,
      mediaPowerUpList, pplList, reprintAfterErrorList, mileageSwitchList;
  QStringList printModeValues, printModeCaptions;  // the text protocol's print modes
  QString cutterCaption, peelCaption;
  QHash<QString, QString> labels;  // label name to caption
  int paperSensorGapIndex = -1, paperSensorContinuousIndex = -1;
  int sensorSelectTransmissiveIndex = -1, sensorSelectReflectiveIndex = -1;
  QString toWord;  // "lbl_to"

  QString Label(const QString& name) const { return labels.value(name); }
};

// Rebuilds the model object's lists of the page for the model (the reader's
// and writer's) and loads the combos the page fills itself: print mode, paper
// sensor, sensor choice and speed. In the main window the control rules fill
// the others.
void ApplyPageOwnedLists(CommonPageState& state, program::ParamValueLists* lists, const PageEnv& facts);
// The page standing without the window's rules: every list loaded, nothing
// selected; the command language then shows its first item and sets the
// density range.
void ApplyModelLists(CommonPageState& state, program::ParamValueLists* lists, const CommonPageEnv& env);
// The page's environment from the model object's lists and the facts (no
// labels). Without the model object (nullptr) the lists stay empty and the
// list functions above do nothing.
CommonPageEnv ModelEnv(const program::ParamValueLists* lists, const PageEnv& facts);
// The speeds the model is offered at the printer's resolution.
QStringList PrintSpeeds(const PageEnv& facts);

// Reads every parameter of the page into the state (the port open), counting
// each in the tally; false when one could not be read. Each failure is a line
// of the tally.
bool ReadCommonPage(CommonPageState& state, const CommonPageEnv& env, ReadTally& tally);
// Adds the writes of the ticked parameters to the plan, in the page's order.
void WriteCommonPage(const CommonPageState& state, const CommonPageEnv& env, WritePlan& plan);

// Shows a debug notice with a value the heat-adjustment list does not hold.
void ShowRejectedHeatAdj(const QString& value, const PageEnv& env);

}  // namespace config
