#pragma once
// The parameter value lists of the common page, rebuilt for the current model
// (GUI thread), with the positions of the sensor items page code decides by,
// the print-mode words and captions, and the Bluetooth switch captions. Made by
// the program layer at start, owned by the application context.
#include <QString>
#include <QStringList>
#include <array>

#include "program/value_lists/SensorLists.h"
#include "program/value_lists/ValueList.h"

namespace program {

// The words of a Bluetooth on/off switch and the captions its list shows.
struct BtSwitchPair {
  std::array<QString, 2> Values = {QStringLiteral("enable"), QStringLiteral("disable")};
  std::array<QString, 2> Captions;
};

class ParamValueLists {
 public:
  valuelists::ValueList RibbonList, ZPrintModeList, PaperSensorList, SensorSelectList, ZHeadCloseList,
      ZMediaPowerUpList, PplList, ReprintAfterErrorList, MileageSwitchList, CutterRetreatList;
  QStringList PrintModeValues = {QString()}, PrintModeCaptions = {QString()};
  // Where the sensor items landed in the last build of a list.
  valuelists::PaperSensorPositions PaperSensorPos;
  valuelists::SensorSelectPositions SensorSelectPos;
  std::array<BtSwitchPair, 3> BtSwitchPairs;  // bt_simple_pairing, bt_multiconn, bt_randomaddr

  // Each builder reads the program's list context (ProgramListContext.h).
  void BuildPrintModeArrays();  // PrintModeValues / PrintModeCaptions
  void BuildZPrintModeList(valuelists::ValueList* list);
  void BuildRibbonList(valuelists::ValueList* list);
  void BuildPaperSensorList(valuelists::ValueList* list, int style);
  void BuildSensorSelectList(valuelists::ValueList* list, int style);
  void BuildZHeadCloseList(valuelists::ValueList* list);
  void BuildZMediaPowerUpList(valuelists::ValueList* list);
  void BuildPplList(valuelists::ValueList* list);
  void BuildReprintAfterErrorList(valuelists::ValueList* list, int style);
  void BuildMileageSwitchList(valuelists::ValueList* list);
  void BuildCutterRetreatList(valuelists::ValueList* list);
  void BuildCodePageList(valuelists::ValueList& list);
  void BuildCodePageAliasList(valuelists::ValueList& list);
  QString GetCutterCaption() const;  // "cmbAction4"
  QString GetPeelCaption() const;    // "cmbAction3"

  // The simple-pairing switch: a caption's word and a word's caption; empty when none matches.
  QString BtSimplePairingCaptionToValue(const QString& caption) const;
  QString BtSimplePairingValueToCaption(const QString& value) const;
};

}  // namespace program
