/*
 * Builds the sensor, positioning and rotation lists and reports where the sensor items land. For
 * the two sensor lists, one function chooses the items and both the builder and the position
 * lookup call it, so the positions match the list when context and style are the same. The other
 * lists number their lines from 0 or take tokens from a fixed table.
 */
#include "program/value_lists/SensorLists.h"

#include <initializer_list>
#include <vector>

#include "program/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

// The position of Item among Items, the last one when it occurs twice; -1 when absent.
int PositionOf(const std::vector<Item>& items, Item item) {
  int position = -1;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) position = static_cast<int>(i);
  return position;
}

void AddAll(const ValueListContext& ctx, ValueList& list, const std::vector<Item>& items) {
  for (Item item : items) AddItem(ctx, list, item);
}

bool SingleMedia(const ValueListContext& ctx) { return Media(ctx).singleMediaMode; }

// Single-media models get the gap sensor alone in any style. The default order puts continuous at
// 0, black mark at 1 and gap at 2; code that relies on positions must ask
// PaperSensorItemPositions, because the variants below reorder the items.
std::vector<Item> PaperSensorItems(const ValueListContext& ctx, int style) {
  if (SingleMedia(ctx)) return {Item::PaperGap};
  std::vector<Item> items{Item::PaperContinuous, Item::PaperBlackMark, Item::PaperGap};
  // Model variants count only for style 2. If types 1 and 3 are both set there, type 3 wins and
  // gap disappears from the list.
  if (style != 2) return items;
  // Each matching variant replaces the list: the last match decides.
  if (Media(ctx).paperSensorsType1) items = {Item::PaperGap, Item::PaperContinuous};
  if (Media(ctx).paperSensorsType2) items = {Item::PaperGap, Item::PaperContinuous, Item::PaperSensorOther};
  if (Media(ctx).paperSensorsType3)
    items = {Item::PaperBlackMark, Item::PaperContinuous, Item::PaperSensorOther};
  return items;
}

std::vector<Item> SensorSelectItems(const ValueListContext& ctx, int style) {
  // singleMediaMode applies in any style, but sensorSelectType1 only in style 2. The positions are
  // then -1, 0 and -1 instead of 0, 1 and 2.
  if (SingleMedia(ctx) || (style == 2 && Media(ctx).sensorSelectType1))
    return {Item::SensorTransmissive};
  return {Item::SensorAuto, Item::SensorTransmissive, Item::SensorReflective};
}

// A key's place in the braces decides its token, so reordering the keys changes the value stored
// for each caption.
void BuildNumberedFileList(const ValueListContext& ctx, ValueList* list, std::initializer_list<const char*> keys) {
  Rebuild(list, [&](ValueList& l) {
    int token = 0;
    for (const char* key : keys) AddLine(l, QString::number(token++), FileText(ctx, QString::fromLatin1(key)));
  });
}

}  // namespace

void BuildPaperSensorList(const ValueListContext& ctx, ValueList* list, int style) {
  Rebuild(list, [&](ValueList& l) { AddAll(ctx, l, PaperSensorItems(ctx, style)); });
}

void BuildSensorSelectList(const ValueListContext& ctx, ValueList* list, int style) {
  Rebuild(list, [&](ValueList& l) { AddAll(ctx, l, SensorSelectItems(ctx, style)); });
}

PaperSensorPositions PaperSensorItemPositions(const ValueListContext& ctx, int style) {
  // Builds the item list again rather than reading the combo, so it can be called before or after
  // the build. For style 2 with only paperSensorsType2 set, the result is gap 0, black mark -1,
  // continuous 1 and other 2.
  const std::vector<Item> items = PaperSensorItems(ctx, style);
  return {PositionOf(items, Item::PaperGap), PositionOf(items, Item::PaperBlackMark),
          PositionOf(items, Item::PaperContinuous), PositionOf(items, Item::PaperSensorOther)};
}

SensorSelectPositions SensorSelectItemPositions(const ValueListContext& ctx, int style) {
  const std::vector<Item> items = SensorSelectItems(ctx, style);
  return {PositionOf(items, Item::SensorAuto), PositionOf(items, Item::SensorTransmissive),
          PositionOf(items, Item::SensorReflective)};
}

void BuildPositioningModeList(const ValueListContext& ctx, ValueList* list) {
  BuildNumberedFileList(ctx, list,
                        {"lblPositioningMode_Item3", "lblPositioningMode_Item1", "lblPositioningMode_Item2"});
}

void BuildSensorGearList(const ValueListContext& ctx, ValueList* list) {
  BuildNumberedFileList(ctx, list, {"lbl_sensor_gear_Item1", "lbl_sensor_gear_Item2"});
}

void BuildConnectTypeList(const ValueListContext& ctx, ValueList* list) {
  BuildNumberedFileList(ctx, list, {"lblConnectType_Item1", "lblConnectType_Item2"});
}

void BuildRotationList(const ValueListContext& ctx, ValueList* list) {
  static const QStringList angles{QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"),
                                  QStringLiteral("270°")};
  // Runs parallel to angles, so both need the same length and order.
  static const QStringList letterCodes{"78", "82", "84", "76"};
  Rebuild(list, [&](ValueList& l) {
    const bool quarterTurns = Media(ctx).rotationQuarterTurns;
    // A model with neither flag gets an empty list. With both flags the quarter-turn numbers win,
    // so 180° has token 2; with rotationLetterCodes alone it has token 84.
    if (!quarterTurns && !Media(ctx).rotationLetterCodes) return;
    for (int i = 0; i < angles.size(); ++i)
      AddLine(l, quarterTurns ? QString::number(i) : letterCodes[i], angles[i]);
  });
}

}  // namespace valuelists
