#pragma once
// Paper sensor, sensor selection and the label-geometry lists of the second
// configuration page. The two sensor lists record where each of their items
// landed, because page code decides by item position.
#include "models/value_lists/ValueList.h"
#include "models/value_lists/ValueListContext.h"

namespace valuelists {

// Positions in the list as last built; -1 when the model has no such item.
// Written by the builders on the GUI thread.
extern int PaperSensorGapIndex;
extern int PaperSensorBlackMarkIndex;
extern int PaperSensorContinuousIndex;
extern int PaperSensorItem4Index;
extern int SensorSelectAutoIndex;
extern int SensorSelectTransmissiveIndex;
extern int SensorSelectReflectiveIndex;

// Style 2 (a model being applied) lets the model's variant decide; any other
// style (a language change) gives the default items.
void BuildPaperSensorList(const ValueListContext& ctx, ValueList* list, int style);
void BuildSensorSelectList(const ValueListContext& ctx, ValueList* list, int style);
void BuildPositioningModeList(const ValueListContext& ctx, ValueList* list);
void BuildSensorGearList(const ValueListContext& ctx, ValueList* list);
void BuildConnectTypeList(const ValueListContext& ctx, ValueList* list);
void BuildRotationList(const ValueListContext& ctx, ValueList* list);

}  // namespace valuelists
