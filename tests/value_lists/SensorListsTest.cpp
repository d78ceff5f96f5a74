/*
 * Checks the paper sensor, sensor select and geometry lists. For the two sensor lists a builder
 * gives the lines and a separate function gives the position of each item, and both are called
 * with the same context and style so that they cannot drift apart. Model features, model lists,
 * protocol mode and style together choose the variant. Further tests cover replies and captions
 * that are hard to tell apart, because two paper items can share a word or have none.
 */
#include <gtest/gtest.h>

#include "ListWorld.h"
#include "program/value_lists/SensorLists.h"

namespace valuelists {
// Found by the failure messages through the type's namespace.
static void PrintTo(const PaperSensorPositions& i, std::ostream* os) {
  *os << '{' << i.gap << ',' << i.blackMark << ',' << i.continuous << ',' << i.other << '}';
}
}  // namespace valuelists

namespace {

using namespace valuelists;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

using PaperIndexes = PaperSensorPositions;

// The expected indexes are in the order gap, black mark, continuous, other, with -1 for an item
// that is not offered. The default list runs continuous, mark, gap, which gives {2, 1, 0, -1}.
struct PaperCase {
  const char* name;
  int style;
  int mode;
  QStringList features;
  QStringList lists;
  QStringList lines;
  PaperIndexes indexes;
};

class PaperSensorTest : public ::testing::TestWithParam<PaperCase> {};

// Lines and positions come from two separate calls, so a variant added to one function and not to
// the other fails here.
TEST_P(PaperSensorTest, LinesAndItemPositions) {
  const PaperCase& c = GetParam();
  World w;
  w.mode = c.mode;
  w.features = c.features;
  w.lists = c.lists;
  ValueList list;
  BuildPaperSensorList(Context(w), &list, c.style);
  EXPECT_EQ(list, c.lines);
  EXPECT_EQ(PaperSensorItemPositions(Context(w), c.style), c.indexes);
}

// The fourth item has an empty word in the text dialect, so its line begins with the equals sign.
const QString kGapT = "gap=F:cmbPaperSensor2", kMarkT = "black_mark=F:cmbPaperSensor3",
              kContT = "continuous=F:cmbPaperSensor4", kOtherT = "=S:Lang_All_00210094_12";
// Gap and the fourth item share the word 2 in the numeric dialect; their captions are what tells
// them apart.
const QString kGapK = "2=F:cmbPaperSensor2", kMarkK = "1=F:cmbPaperSensor3", kContK = "0=F:cmbPaperSensor4",
              kOtherK = "2=S:Lang_All_00210094_12";

// With several FTNNo_PaperSensor features the later one decides: Cmb1 with Cmb3 gives the Cmb3
// lines. KeyProtocolModelsA gives those same three items without any feature, and numeric words
// although mode is 2. Style 1 ignores Cmb2 and returns the default. SingleMediaModeModels
// overrides Cmb3 and leaves the gap line alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperSensorTest,
    ::testing::Values(
        PaperCase{"DefaultItems", 2, 2, {}, {}, {kContT, kMarkT, kGapT}, {2, 1, 0, -1}},
        PaperCase{"Cmb1", 2, 2, {"FTNNo_PaperSensor_Cmb1"}, {}, {kGapT, kContT}, {0, -1, 1, -1}},
        PaperCase{"Cmb2Key", 2, 1, {"FTNNo_PaperSensor_Cmb2"}, {}, {kGapK, kContK, kOtherK}, {0, -1, 1, 2}},
        PaperCase{"Cmb2Text", 2, 2, {"FTNNo_PaperSensor_Cmb2"}, {}, {kGapT, kContT, kOtherT}, {0, -1, 1, 2}},
        PaperCase{"Cmb3Key", 2, 1, {"FTNNo_PaperSensor_Cmb3"}, {}, {kMarkK, kContK, kOtherK}, {-1, 0, 1, 2}},
        PaperCase{"LastMatchDecides", 2, 2, {"FTNNo_PaperSensor_Cmb1", "FTNNo_PaperSensor_Cmb3"}, {},
                  {kMarkT, kContT, kOtherT}, {-1, 0, 1, 2}},
        PaperCase{"Cmb2AfterCmb1", 2, 2, {"FTNNo_PaperSensor_Cmb1", "FTNNo_PaperSensor_Cmb2"}, {},
                  {kGapT, kContT, kOtherT}, {0, -1, 1, 2}},
        PaperCase{"KeyListAWithoutFeatures", 2, 2, {}, {"KeyProtocolModelsA"}, {kMarkK, kContK, kOtherK},
                  {-1, 0, 1, 2}},
        PaperCase{"LanguageChangeGivesDefault", 1, 2, {"FTNNo_PaperSensor_Cmb2"}, {}, {kContT, kMarkT, kGapT},
                  {2, 1, 0, -1}},
        PaperCase{"SingleMediaOnlyGap", 2, 1, {"FTNNo_PaperSensor_Cmb3"}, {"SingleMediaModeModels"}, {kGapK},
                  {0, -1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SharedTokenCase {
  const char* name;
  QString feature;
  QString caption;
};

class PaperSharedTokenTest : public ::testing::TestWithParam<SharedTokenCase> {};

// Word 2 is ambiguous in mode 1, so the first line that carries it wins. With Cmb2 that is the gap
// line at position 0, and the fourth item cannot be reached by its word. With Cmb3 there is no gap
// line, so the search gets to the fourth item at position 2.
TEST_P(PaperSharedTokenTest, ReplyTwoSelectsTheFirstLineCarryingIt) {
  World w;
  w.mode = 1;
  w.features = {GetParam().feature};
  ValueList list;
  BuildPaperSensorList(Context(w), &list, 2);
  int found = 0;
  QString caption;
  ValueToCaption("2", &list, found, 0, caption);
  // Cmb2 has two matching lines and found is still 1, so it is a flag and not a count.
  EXPECT_EQ(found, 1);
  EXPECT_EQ(caption, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaperSharedTokenTest,
                         ::testing::Values(SharedTokenCase{"GapFirst", "FTNNo_PaperSensor_Cmb2", "F:cmbPaperSensor2"},
                                           SharedTokenCase{"NoGapItem", "FTNNo_PaperSensor_Cmb3",
                                                           "S:Lang_All_00210094_12"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty word is a valid answer here, so a caller has to look at found to tell it from a caption
// that is not in the list.
TEST(PaperSensor, FourthItemHasAnEmptyWordInTheTextDialect) {
  World w;
  w.features = {"FTNNo_PaperSensor_Cmb2"};
  ValueList list;
  BuildPaperSensorList(Context(w), &list, 2);
  int found = 0;
  // Filled beforehand so that the empty result proves the lookup wrote to it.
  QString value = QStringLiteral("stale");
  CaptionToValue("S:Lang_All_00210094_12", &list, found, value);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(value.isEmpty());
}

// Positions must come from the chosen variant, not from searching the finished lines: a search for
// "2=" would give 0 for both items instead of 0 and 2.
TEST(PaperSensor, PositionsCountEvenWhenTwoLinesReadAlike) {
  // Missing language texts leave the gap and fourth items as the same "2=" line.
  World w;
  w.mode = 1;
  w.features = {"FTNNo_PaperSensor_Cmb2"};
  w.texts = {{"cmbPaperSensor2", ""}, {"Lang_All_00210094_12", ""}};
  ValueList list;
  BuildPaperSensorList(Context(w), &list, 2);
  EXPECT_EQ(list, QStringList({"2=", "0=F:cmbPaperSensor4", "2="}));
  EXPECT_EQ(PaperSensorItemPositions(Context(w), 2), (PaperIndexes{0, -1, 1, 2}));
}

struct SensorCase {
  const char* name;
  int style;
  int mode;
  QStringList features;
  QStringList lists;
  QStringList lines;
  // Expected positions in the list, with -1 for an item the variant leaves out.
  int autoIndex, transmissive, reflective;
};

class SensorSelectTest : public ::testing::TestWithParam<SensorCase> {};

// Works like the paper sensor test: one context and style for the builder and the position
// function, whose answers must agree.
TEST_P(SensorSelectTest, LinesAndItemPositions) {
  const SensorCase& c = GetParam();
  World w;
  w.mode = c.mode;
  w.features = c.features;
  w.lists = c.lists;
  ValueList list;
  BuildSensorSelectList(Context(w), &list, c.style);
  EXPECT_EQ(list, c.lines);
  const SensorSelectPositions positions = SensorSelectItemPositions(Context(w), c.style);
  EXPECT_EQ(positions.automatic, c.autoIndex);
  EXPECT_EQ(positions.transmissive, c.transmissive);
  EXPECT_EQ(positions.reflective, c.reflective);
}

const QStringList kSensorsText{"auto=F:cmbSensorSelect2", "transmissive=F:cmbSensorSelect3",
                               "reflective=F:cmbSensorSelect4"};

// FTNNo_SensorSelect_Type1 and SingleMediaModeModels both leave just the transmissive line, which
// then moves from position 1 to 0. They differ in style 1: the feature is ignored there and all
// three lines return, while the single-media list still applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, SensorSelectTest,
    ::testing::Values(
        SensorCase{"DefaultText", 2, 2, {}, {}, kSensorsText, 0, 1, 2},
        SensorCase{"DefaultKey", 2, 1, {}, {},
                   {"0=F:cmbSensorSelect2", "1=F:cmbSensorSelect3", "2=F:cmbSensorSelect4"}, 0, 1, 2},
        SensorCase{"Type1", 2, 2, {"FTNNo_SensorSelect_Type1"}, {}, {"transmissive=F:cmbSensorSelect3"}, -1, 0,
                   -1},
        SensorCase{"Type1AfterLanguageChange", 1, 2, {"FTNNo_SensorSelect_Type1"}, {}, kSensorsText, 0, 1, 2},
        SensorCase{"SingleMedia", 1, 1, {}, {"SingleMediaModeModels"}, {"1=F:cmbSensorSelect3"}, -1, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct GeometryCase {
  const char* name;
  void (*build)(const ValueListContext&, ValueList*);
  QStringList lists;
  QStringList lines;
};

class GeometryListTest : public ::testing::TestWithParam<GeometryCase> {};

// Runs in the default mode 2, yet all expected words are numbers, so these lists do not switch to
// text words in that mode.
TEST_P(GeometryListTest, Lines) {
  World w;
  w.lists = GetParam().lists;
  ValueList list;
  GetParam().build(Context(w), &list);
  EXPECT_EQ(list, GetParam().lines);
}

// Rotation captions have no source prefix, so they are the same in every language.
const QStringList kQuarterTurns{"0=0°", "1=90°", "2=180°", "3=270°"};

// A model in both rotation lists gets the quarter-turn words 0 to 3. The letter-code list shows
// the same four angles in the same order with other words, so 90° is 1 for one model and 82 for
// another. A model in neither gets an empty list. PositioningMode starts with Item3, so its key
// numbers do not follow its words.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryListTest,
    ::testing::Values(
        GeometryCase{"PositioningMode", BuildPositioningModeList, {},
                     {"0=F:lblPositioningMode_Item3", "1=F:lblPositioningMode_Item1", "2=F:lblPositioningMode_Item2"}},
        GeometryCase{"SensorGear", BuildSensorGearList, {}, {"0=F:lbl_sensor_gear_Item1", "1=F:lbl_sensor_gear_Item2"}},
        GeometryCase{"ConnectType", BuildConnectTypeList, {},
                     {"0=F:lblConnectType_Item1", "1=F:lblConnectType_Item2"}},
        GeometryCase{"RotationQuarterTurns", BuildRotationList, {"RotationQuarterTurnModels"}, kQuarterTurns},
        GeometryCase{"RotationQuarterTurnsFirst", BuildRotationList,
                     {"RotationLetterCodeModels", "RotationQuarterTurnModels"}, kQuarterTurns},
        GeometryCase{"RotationLetterCodes", BuildRotationList, {"RotationLetterCodeModels"},
                     {"78=0°", "82=90°", "84=180°", "76=270°"}},
        GeometryCase{"RotationNone", BuildRotationList, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
