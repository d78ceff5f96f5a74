#pragma once
// Paper sensor, sensor selection and the label-geometry lists of the second
// configuration page. Page code decides by item position in the two sensor
// lists, so each tells where its items land.
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

// Where each item lands in a sensor list; -1 when the model has no such item.
struct PaperSensorPositions {
  int gap = -1, blackMark = -1, continuous = -1, other = -1;
  bool operator==(const PaperSensorPositions&) const = default;
};
struct SensorSelectPositions {
  int automatic = -1, transmissive = -1, reflective = -1;
  bool operator==(const SensorSelectPositions&) const = default;
};

// Style 2 (a model being applied) lets the model's variant decide; any other
// style (a language change) gives the default items.
void BuildPaperSensorList(const ValueListContext& ctx, ValueList* list, int style);
void BuildSensorSelectList(const ValueListContext& ctx, ValueList* list, int style);
// The positions of the items that the build with the same context and style gives.
PaperSensorPositions PaperSensorItemPositions(const ValueListContext& ctx, int style);
SensorSelectPositions SensorSelectItemPositions(const ValueListContext& ctx, int style);
void BuildPositioningModeList(const ValueListContext& ctx, ValueList* list);
void BuildSensorGearList(const ValueListContext& ctx, ValueList* list);
void BuildConnectTypeList(const ValueListContext& ctx, ValueList* list);
void BuildRotationList(const ValueListContext& ctx, ValueList* list);

}  // namespace valuelists
