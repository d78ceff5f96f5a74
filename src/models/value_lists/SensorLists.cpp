/*
 * Builds the sensor lists and the positioning, gear, connection and rotation lists. For the two
 * sensor lists, one function first chooses the items from the model and the style, then
 * FillIndexed writes them and records their positions in the shared index variables. Those
 * variables describe the latest build only, so each rebuild overwrites what page code read before.
 * The numbered lists take their tokens from the order of their caption keys.
 */
#include "models/value_lists/SensorLists.h"

#include <initializer_list>
#include <vector>

#include "models/value_lists/BuildHelpers.h"

namespace valuelists {

int PaperSensorGapIndex = -1;
int PaperSensorBlackMarkIndex = -1;
int PaperSensorContinuousIndex = -1;
// Holds the position of PaperSensorOther, which only some of the style 2 variants contain.
int PaperSensorItem4Index = -1;
int SensorSelectAutoIndex = -1;
int SensorSelectTransmissiveIndex = -1;
int SensorSelectReflectiveIndex = -1;

namespace {

// Ties an item to the variable that receives its position; the pointer refers to one of the
// globals above and owns nothing.
struct IndexSlot {
  Item item;
  int* index;
};

// Adds the items in order and points each slot at its item's position.
void FillIndexed(const ValueListContext& ctx, ValueList& list, const std::vector<Item>& items,
                 std::initializer_list<IndexSlot> targets) {
  // Cleared first, so an item absent from this build does not keep its position from the last one.
  for (const IndexSlot& slot : targets) *slot.index = -1;
  // Positions are counted from the items, so they fit the list only if it starts empty and gains
  // one line per item. For black mark, continuous, other, the indexes become 0, 1 and 2, and the
  // gap index stays -1.
  for (std::size_t i = 0; i < items.size(); ++i) {
    AddItem(ctx, list, items[i]);
    for (const IndexSlot& slot : targets)
      if (slot.item == items[i]) *slot.index = static_cast<int>(i);
  }
}

bool SingleMedia(const ValueListContext& ctx) { return ModelIn(ctx, QStringLiteral("SingleMediaModeModels")); }

std::vector<Item> PaperSensorItems(const ValueListContext& ctx, int style) {
  // Comes before the style test, so a single-media model has just the gap item after a language
  // change too.
  if (SingleMedia(ctx)) return {Item::PaperGap};
  std::vector<Item> items{Item::PaperContinuous, Item::PaperBlackMark, Item::PaperGap};
  if (style != 2) return items;
  // Each matching variant replaces the list: the last match decides.
  if (HasFtn(ctx, QStringLiteral("FTNNo_PaperSensor_Cmb1"))) items = {Item::PaperGap, Item::PaperContinuous};
  // Replaces a Cmb1 match, and is itself replaced by the Cmb3 test below. A model with both Cmb1
  // and Cmb2 therefore gets gap, continuous, other.
  if (HasFtn(ctx, QStringLiteral("FTNNo_PaperSensor_Cmb2")))
    items = {Item::PaperGap, Item::PaperContinuous, Item::PaperSensorOther};
  if (HasFtn(ctx, QStringLiteral("FTNNo_PaperSensor_Cmb3")) || ModelIn(ctx, QStringLiteral("KeyProtocolModelsA")))
    items = {Item::PaperBlackMark, Item::PaperContinuous, Item::PaperSensorOther};
  return items;
}

std::vector<Item> SensorSelectItems(const ValueListContext& ctx, int style) {
  // The feature counts only in style 2, whereas a single-media model gets the one item in every
  // style.
  if (SingleMedia(ctx) || (style == 2 && HasFtn(ctx, QStringLiteral("FTNNo_SensorSelect_Type1"))))
    return {Item::SensorTransmissive};
  return {Item::SensorAuto, Item::SensorTransmissive, Item::SensorReflective};
}

void BuildNumberedFileList(const ValueListContext& ctx, ValueList* list, std::initializer_list<const char*> keys) {
  Rebuild(list, [&](ValueList& l) {
    // Tokens count up from 0 in key order, so reordering the keys changes which token a caption
    // stands for.
    int token = 0;
    for (const char* key : keys) AddLine(l, QString::number(token++), FileText(ctx, QString::fromLatin1(key)));
  });
}

}  // namespace

void BuildPaperSensorList(const ValueListContext& ctx, ValueList* list, int style) {
  Rebuild(list, [&](ValueList& l) {
    FillIndexed(ctx, l, PaperSensorItems(ctx, style),
                {{Item::PaperGap, &PaperSensorGapIndex},
                 {Item::PaperBlackMark, &PaperSensorBlackMarkIndex},
                 {Item::PaperContinuous, &PaperSensorContinuousIndex},
                 {Item::PaperSensorOther, &PaperSensorItem4Index}});
  });
}

void BuildSensorSelectList(const ValueListContext& ctx, ValueList* list, int style) {
  Rebuild(list, [&](ValueList& l) {
    FillIndexed(ctx, l, SensorSelectItems(ctx, style),
                {{Item::SensorAuto, &SensorSelectAutoIndex},
                 {Item::SensorTransmissive, &SensorSelectTransmissiveIndex},
                 {Item::SensorReflective, &SensorSelectReflectiveIndex}});
  });
}

void BuildPositioningModeList(const ValueListContext& ctx, ValueList* list) {
  // The order differs from the numbers in the keys: Item3 gets token 0, Item1 gets 1 and Item2
  // gets 2.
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
  // Runs parallel to the angles by index, so both lists must keep the same length and order.
  static const QStringList letterCodes{"78", "82", "84", "76"};
  Rebuild(list, [&](ValueList& l) {
    const bool quarterTurns = ModelIn(ctx, QStringLiteral("RotationQuarterTurnModels"));
    // A model in neither list gets no rotation lines at all.
    if (!quarterTurns && !ModelIn(ctx, QStringLiteral("RotationLetterCodeModels"))) return;
    // Quarter turns win when a model is in both lists. For 90°, i is 1, so the token is "1" there
    // and "82" otherwise.
    for (int i = 0; i < angles.size(); ++i)
      AddLine(l, quarterTurns ? QString::number(i) : letterCodes[i], angles[i]);
  });
}

}  // namespace valuelists
