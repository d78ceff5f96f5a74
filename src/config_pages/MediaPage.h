#pragma once
// Page 2 of the configuration area ("tabComSet2"): the basic settings of the
// models without a common page and the media geometry and extras of others.
// Nearly every row belongs to one model group and one protocol (MediaRows.h),
// so this page does not use the key-protocol rule. Its own button sets the
// print height alone.
#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "config_pages/PageIo.h"
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace config {

class ReadTally;
class WritePlan;

struct MediaPageState {
  ComboField printMode, riband, detectionSwitch, qrCodeVersion, cutterRetreat, positioningMode, labelSwitch,
      clientCode, repeatLastLabel, rotation, connectType, sensorGear, learnThreshold;
  EditField density, detectNumber, mileage, paperHeight, buzzerVolume, qrCodeYOffset, blackMarkDepth, labelDepth,
      horizontalOffset, verticalOffset, pageWidth, preMarkLength, prePaperLength, heatTime, printHeight;
  RwFlags flags;  // chkPrintMode, chkRiband, CheckBox1 ... CheckBox14
};

struct MediaPageEnv : PageEnv {
  valuelists::ValueList printMethodList, ribandList, detectionSwitchList, cutterRetreatList, positioningModeList,
      labelSwitchList, clientCodeList, repeatLastLabelList, rotationList, connectTypeList, sensorGearList;
  PageLabels labels;
};

// The page's lists for the model of the facts, with the customer codes (Number.ini).
MediaPageEnv MediaModelEnv(const valuelists::ValueListContext& lists, const PageEnv& facts,
                           const valuelists::ValueList& customerCodes);
// The client codes, which the page loads itself; in the main window the
// control rules load the page's other lists.
void ApplyMediaPageOwnedLists(MediaPageState& state, const MediaPageEnv& env);
// The page standing without the window's rules: every list loaded, nothing selected.
void ApplyMediaModelLists(MediaPageState& state, const MediaPageEnv& env);
// The learning threshold's levels.
QStringList LearnThresholdLevels();

// Counts 24 slots; false only when the learned paper count, the remaining
// mileage, the paper height, the buzzer volume or the last-label repeat failed.
bool ReadCommonPage2(MediaPageState& state, const MediaPageEnv& env, ReadTally& tally);
void WriteCommonPage2(const MediaPageState& state, const MediaPageEnv& env, WritePlan& plan);

// page2HeightSet: the print height alone (CheckBox11, mode 1, the models with
// the row), through the env's device object's own port open and close, then the
// outcome box.
void page2HeightSet(const EditField& printHeight, bool ticked, const QString& label, const PageEnv& env);

}  // namespace config
