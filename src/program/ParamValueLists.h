#pragma once
// The parameter value lists of the common page, rebuilt for the current model
// (GUI thread), with the positions of the sensor items page code decides by,
// and the print-mode words and captions. Made by the program layer at start,
// owned by the application context.
#include <QString>
#include <QStringList>

#include "program/value_lists/SensorLists.h"
#include "program/value_lists/ValueList.h"

namespace program {

class ParamValueLists {
 public:
  valuelists::ValueList RibbonList, ZPrintModeList, PaperSensorList, SensorSelectList, ZHeadCloseList,
      ZMediaPowerUpList, PplList, ReprintAfterErrorList, MileageSwitchList, CutterRetreatList;
  QStringList PrintModeValues = {QString()}, PrintModeCaptions = {QString()};
  // Where the sensor items landed in the last build of a list.
  valuelists::PaperSensorPositions PaperSensorPos;
  valuelists::SensorSelectPositions SensorSelectPos;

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
};

}  // namespace program
