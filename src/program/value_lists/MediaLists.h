#pragma once
// Print mode, ribbon, head-close and media power-up actions, and the on/off
// switches of the first two configuration pages. A builder given no list does
// nothing; otherwise it replaces the whole list.
#include <vector>

#include "program/value_lists/ValueItems.h"
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

// The print modes of the text protocol as two parallel arrays (value words and
// captions), by the first matching model variant.
void BuildPrintModeArrays(const ValueListContext& ctx, QStringList& values, QStringList& captions);
void ClearPrintModeArrays(QStringList& values, QStringList& captions);
bool HasRecyclePrintMode(const ValueListContext& ctx);

void BuildZPrintModeList(const ValueListContext& ctx, ValueList* list);  // numbered print modes
void BuildRibbonList(const ValueListContext& ctx, ValueList* list);
// The head-close and media power-up actions in order: feed, calibration (left
// out for the models that lack it), none.
std::vector<Item> MediaActionItems(const ValueListContext& ctx);
void BuildZHeadCloseList(const ValueListContext& ctx, ValueList* list);
void BuildZMediaPowerUpList(const ValueListContext& ctx, ValueList* list);
// Style 2 gives numbers, any other style words.
void BuildReprintAfterErrorList(const ValueListContext& ctx, ValueList* list, int style);
void BuildRepeatLastLabelList(const ValueListContext& ctx, ValueList* list);
void BuildLabelSwitchList(const ValueListContext& ctx, ValueList* list);
void BuildPrintMethodList(const ValueListContext& ctx, ValueList* list);
void BuildRibandList(const ValueListContext& ctx, ValueList* list);
void BuildCutterRetreatList(const ValueListContext& ctx, ValueList* list);
void BuildDetectionSwitchList(const ValueListContext& ctx, ValueList* list);
void BuildMileageSwitchList(const ValueListContext& ctx, ValueList* list);

}  // namespace valuelists
