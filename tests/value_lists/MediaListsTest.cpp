/*
 * Checks the print-mode, ribbon, media-action and on/off list builders by comparing their whole
 * output, line order included, with a literal expectation. A case fills in a World, Context turns
 * it into the settings a builder reads, and the builder writes into lists the test owns. The
 * print-mode array builder fills two parallel lists, while the others give lines of the form
 * word=caption. A caption starting with S: or F: shows which text source was asked and for which
 * key. Some tests then run lookups over the result to show that words and captions find each
 * other.
 */
#include <gtest/gtest.h>

#include "ListWorld.h"
#include "program/value_lists/MediaLists.h"
#include "program/value_lists/ValueItems.h"

namespace {

using namespace valuelists;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

// Expected without a source prefix because under language 1028 this caption does not come from the
// text functions. Under 1033 the same item reads F:cmbAction6.
const QString kRollCutterTw = QStringLiteral("旋刀裁切");

// One model and the two lists it must produce. Entry i of values belongs to entry i of captions,
// so a new item has to go into both at the same position.
struct PrintModeCase {
  const char* name;
  QStringList features;
  QStringList lists;
  QString lang;
  QStringList values;
  QStringList captions;
};

class PrintModeArraysTest : public ::testing::TestWithParam<PrintModeCase> {};

// A model can match several variants at once, so the order in which the builder tests them is part
// of what the table below pins down.
TEST_P(PrintModeArraysTest, FirstMatchingVariantGivesTheItems) {
  const PrintModeCase& c = GetParam();
  World w;
  w.features = c.features;
  w.lists = c.lists;
  w.lang = c.lang;
  // The leftovers differ in length on purpose: a builder that appended, or that cleared just one
  // of the lists, would fail the comparison.
  QStringList values{"stale"}, captions{"stale", "stale"};
  BuildPrintModeArrays(Context(w), values, captions);
  EXPECT_EQ(values, c.values);
  EXPECT_EQ(captions, c.captions);
}

// The three-item result is shared by a model without features, by FTNNo_BlType1 alone, and by a
// model that is merely in RecyclePrintModeModels.
const QStringList kTpcValues{"tear", "peel", "cutter"};
const QStringList kTpcCaptions{"S:cmbAction2", "S:cmbAction3", "S:cmbAction4"};

// Several cases match two variants to fix their priority. SingleMediaModeModels beats
// FTNNo_BlType1, FTNNo_BlType2 beats PeelRecycleModels, RollCutterPrintModeModels beats
// FTNNo_BlType3 (no "none" item appears), and FTNNo_BlType3 beats FTNNo_BlType4.
// RecyclePrintModeModels acts as an addition to FTNNo_BlType1: "recycle" goes last, so it is
// fourth without the roll cutter and fifth with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintModeArraysTest,
    ::testing::Values(
        PrintModeCase{"Default", {}, {}, "1033", kTpcValues, kTpcCaptions},
        PrintModeCase{"SingleMediaBeatsFeature", {"FTNNo_BlType1"}, {"SingleMediaModeModels"}, "1033", {"tear"},
                      {"S:cmbAction2"}},
        PrintModeCase{"Type1", {"FTNNo_BlType1"}, {}, "1033", kTpcValues, kTpcCaptions},
        PrintModeCase{"Type1RollAndRecycle",
                      {"FTNNo_BlType1", "FTNNo_BlType__ContainsCutter_Roll"},
                      {"RecyclePrintModeModels"},
                      "1033",
                      {"tear", "peel", "cutter", "roll_cutter", "recycle"},
                      {"S:cmbAction2", "S:cmbAction3", "S:cmbAction4", "F:cmbAction6", "S:cmbAction5"}},
        PrintModeCase{"Type1RecycleFourth", {"FTNNo_BlType1"}, {"RecyclePrintModeModels"}, "1033",
                      {"tear", "peel", "cutter", "recycle"},
                      {"S:cmbAction2", "S:cmbAction3", "S:cmbAction4", "S:cmbAction5"}},
        PrintModeCase{"RecycleListAloneAddsNothing", {}, {"RecyclePrintModeModels"}, "1033", kTpcValues,
                      kTpcCaptions},
        PrintModeCase{"Type2BeforePeelRecycle", {"FTNNo_BlType2"}, {"PeelRecycleModels"}, "1033",
                      {"tear", "cutter"}, {"S:cmbAction2", "S:cmbAction4"}},
        PrintModeCase{"PeelRecycle", {}, {"PeelRecycleModels"}, "1033", {"peel", "recycle"},
                      {"S:cmbAction3", "S:cmbAction5"}},
        PrintModeCase{"RollCutterModels", {"FTNNo_BlType3"}, {"RollCutterPrintModeModels"}, "1033",
                      {"tear", "peel", "cutter", "roll_cutter"},
                      {"S:cmbAction2", "S:cmbAction3", "S:cmbAction4", "F:cmbAction6"}},
        PrintModeCase{"Type3WithNone", {"FTNNo_BlType3", "FTNNo_BlType4"}, {}, "1033",
                      {"tear", "peel", "cutter", "roll_cutter", "none"},
                      {"S:cmbAction2", "S:cmbAction3", "S:cmbAction4", "F:cmbAction6", "S:cmbAction1"}},
        PrintModeCase{"Type4", {"FTNNo_BlType4"}, {}, "1033", {"tear", "peel", "roll_cutter"},
                      {"S:cmbAction2", "S:cmbAction3", "F:cmbAction6"}},
        PrintModeCase{"RollCutterFixedInTraditionalChinese", {"FTNNo_BlType4"}, {}, "1028",
                      {"tear", "peel", "roll_cutter"}, {"S:cmbAction2", "S:cmbAction3", kRollCutterTw}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lookups work on the arrays just built, so they know the items of this model and no others.
// FTNNo_BlType4 gives tear, peel and roll_cutter.
TEST(PrintModeArrays, PairLookupsMapWordsAndCaptions) {
  World w;
  w.features = {"FTNNo_BlType4"};
  QStringList values, captions;
  BuildPrintModeArrays(Context(w), values, captions);
  QString out;
  PairValueToCaption("roll_cutter", values, captions, out);
  EXPECT_EQ(out, "F:cmbAction6");
  CaptionToPairValue("S:cmbAction3", values, captions, out);
  EXPECT_EQ(out, "peel");
  // This variant has no "cutter", and out still holds "peel" from the lookup before. The empty
  // result shows that a miss overwrites the output instead of leaving the old answer there.
  PairValueToCaption("cutter", values, captions, out);
  EXPECT_TRUE(out.isEmpty());
  ClearPrintModeArrays(values, captions);
  EXPECT_TRUE(values.isEmpty() && captions.isEmpty());
}

// Expected lines are word=caption, in the order the user would see them; the numbers are words,
// not positions.
struct LinesCase {
  const char* name;
  QStringList lists;
  QString lang;
  QStringList lines;
};

class ZPrintModeTest : public ::testing::TestWithParam<LinesCase> {};

// Every case runs in mode 1, where the expected words are numbers. What varies is the model lists
// and, for the roll cutter caption, the language.
TEST_P(ZPrintModeTest, NumberedLinesByModelList) {
  const LinesCase& c = GetParam();
  World w;
  w.mode = 1;
  w.lists = c.lists;
  w.lang = c.lang;
  ValueList list;
  BuildZPrintModeList(Context(w), &list);
  EXPECT_EQ(list, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZPrintModeTest,
    ::testing::Values(
        LinesCase{"Default", {}, "1033", {"1=S:cmbAction4", "2=S:cmbAction2", "3=S:cmbAction3"}},
        LinesCase{"FiveThenTen",
                  {"ZMode5Then10Models", "ZMode10Then5Models"},
                  "1033",
                  {"1=S:cmbAction4", "5=F:cmbAction6", "10=F:cmbAction7", "2=S:cmbAction2", "3=S:cmbAction3"}},
        LinesCase{"TenThenFive",
                  {"ZMode10Then5Models"},
                  "1033",
                  {"1=S:cmbAction4", "10=F:cmbAction7", "5=F:cmbAction6", "2=S:cmbAction2", "3=S:cmbAction3"}},
        LinesCase{"Recycle",
                  {"ZModeRecycleModels"},
                  "1033",
                  {"1=S:cmbAction4", "5=F:cmbAction6", "2=S:cmbAction2", "3=S:cmbAction3", "6=F:cmbAction5"}},
        LinesCase{"FiveThenTenStillAddsRecycle",
                  {"ZMode5Then10Models", "ZModeRecycleModels"},
                  "1033",
                  {"1=S:cmbAction4", "5=F:cmbAction6", "10=F:cmbAction7", "2=S:cmbAction2", "3=S:cmbAction3",
                   "6=F:cmbAction5"}},
        LinesCase{"FiveA", {"ZMode5ModelsA"}, "1033",
                  {"1=S:cmbAction4", "5=F:cmbAction6", "2=S:cmbAction2", "3=S:cmbAction3"}},
        LinesCase{"FiveBTraditionalChinese", {"ZMode5ModelsB"}, "1028",
                  {"1=S:cmbAction4", "5=" + kRollCutterTw, "2=S:cmbAction2", "3=S:cmbAction3"}},
        LinesCase{"TearOnlyWins", {"ZModeRecycleModels", "ZModeTearOnlyModels"}, "1033", {"2=S:cmbAction2"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RibbonCase {
  const char* name;
  int mode;
  QStringList lists;
  // Passed on as legacyDialectPermission; 1 is enough for the numeric words although mode is 0.
  int legacy;
  QStringList features;
  QString lang;
  QStringList lines;
};

class RibbonTest : public ::testing::TestWithParam<RibbonCase> {};

// The numeric dialect is reached in three ways: mode 1, a model in KeyProtocolModelsB while mode
// is 2, or the legacy permission.
TEST_P(RibbonTest, FixedCaptionsInKeyDialectLanguageTextsOtherwise) {
  const RibbonCase& c = GetParam();
  World w;
  w.mode = c.mode;
  w.lists = c.lists;
  w.legacy = c.legacy;
  w.features = c.features;
  w.lang = c.lang;
  ValueList list;
  BuildRibbonList(Context(w), &list);
  EXPECT_EQ(list, c.lines);
}

// These captions carry no prefix, so they stay the same in every language. The fixed lists further
// down expect them too.
const QStringList kOnOffFixed{"1=ON", "0=OFF"};
const QStringList kCmb1{"FTNNo_IsRibbon_Cmb1"};

// KeyProtocol also has the single-item feature and language 1046, yet gets both fixed lines, so
// the dialect is decided first. SingleOn has that feature and 1046 as well, and gets the general
// "on" text instead of the Portuguese one, so the feature is decided before the language.
INSTANTIATE_TEST_SUITE_P(
    Cases, RibbonTest,
    ::testing::Values(
        RibbonCase{"KeyProtocol", 1, {}, 0, kCmb1, "1046", kOnOffFixed},
        RibbonCase{"KeyListB", 2, {"KeyProtocolModelsB"}, 0, {}, "2052", kOnOffFixed},
        RibbonCase{"LegacyDialect", 0, {}, 1, {}, "1033", kOnOffFixed},
        RibbonCase{"SingleOn", 2, {}, 0, kCmb1, "1046", {"on=F:Lang_Word_Open3"}},
        RibbonCase{"Portuguese", 2, {}, 0, {}, "1046", {"on=F:lblC_Value_Ribbon_On", "off=F:lblC_Value_Ribbon_Off"}},
        RibbonCase{"Text", 2, {}, 0, {}, "1033", {"on=F:Lang_Word_Open3", "off=F:Lang_Word_Close3"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MediaActionCase {
  const char* name;
  // A plain function pointer lets the head-close and power-up builders share one test body, as
  // both must give the same lines.
  void (*build)(const ValueListContext&, ValueList*);
  int mode;
  bool noCalibration;
  QStringList lines;
};

class MediaActionTest : public ::testing::TestWithParam<MediaActionCase> {};

// The list is checked as a whole and then searched, since a device reply is useful just when its
// word is among the offered lines.
TEST_P(MediaActionTest, FeedCalibrationNone) {
  const MediaActionCase& c = GetParam();
  World w;
  w.mode = c.mode;
  // This feature takes the calibration line out; the other lines keep their words and order.
  if (c.noCalibration) w.features = {"FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN"};
  ValueList list;
  c.build(Context(w), &list);
  EXPECT_EQ(list, c.lines);
  // The calibration reply finds a caption only where the item is offered.
  int found = 0;
  QString caption;
  // The word searched for has to follow the dialect: mode 1 writes calibration as "2", mode 2 as
  // "calibration". Searching for the wrong one would give 0 even when the item is there.
  ValueToCaption(c.mode == 1 ? "2" : "calibration", &list, found, 0, caption);
  EXPECT_EQ(found, c.noCalibration ? 0 : 1);
}

// The language keys jump from 2 to 4, and the last line has the word 0, so neither the key number
// nor the word can be worked out from the position.
const QStringList kMediaKey{"1=F:cmbZMediaPowerUp1", "2=F:cmbZMediaPowerUp2", "0=F:cmbZMediaPowerUp4"};
const QStringList kMediaText{"feed=F:cmbZMediaPowerUp1", "calibration=F:cmbZMediaPowerUp2",
                             "none=F:cmbZMediaPowerUp4"};

// Calibration is removed in each dialect once: from the head-close list in mode 1 and from the
// power-up list in mode 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaActionTest,
    ::testing::Values(
        MediaActionCase{"HeadCloseKey", BuildZHeadCloseList, 1, false, kMediaKey},
        MediaActionCase{"HeadCloseText", BuildZHeadCloseList, 2, false, kMediaText},
        MediaActionCase{"HeadCloseNoCalibration", BuildZHeadCloseList, 1, true,
                        {"1=F:cmbZMediaPowerUp1", "0=F:cmbZMediaPowerUp4"}},
        MediaActionCase{"PowerUpText", BuildZMediaPowerUpList, 2, false, kMediaText},
        MediaActionCase{"PowerUpNoCalibration", BuildZMediaPowerUpList, 2, true,
                        {"feed=F:cmbZMediaPowerUp1", "none=F:cmbZMediaPowerUp4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Code that asks for a single item must get the same word the list builders write for it, or a
// stored value would not match any line.
TEST(MediaActionItems, AccessorsFollowTheDialect) {
  World w;
  w.mode = 1;
  EXPECT_EQ(ItemValue(Context(w), Item::MediaCalibration), "2");
  EXPECT_EQ(ItemValue(Context(w), Item::MediaNone), "0");
  // Context copies the mode, so the change takes effect because each call below builds a new
  // context.
  w.mode = 2;
  EXPECT_EQ(ItemValue(Context(w), Item::MediaCalibration), "calibration");
  EXPECT_EQ(ItemValue(Context(w), Item::MediaNone), "none");
  EXPECT_EQ(ItemCaption(Context(w), Item::MediaFeed), "F:cmbZMediaPowerUp1");
}

// The context stays in mode 2 throughout, so the numbers come from the style argument and not from
// the dialect. Style 2 gives 1 and 0; styles 0, 1 and 3 give on and off.
TEST(ReprintAfterError, StyleTwoGivesNumbers) {
  const auto ctx = Context(World{});
  ValueList list;
  BuildReprintAfterErrorList(ctx, &list, 2);
  EXPECT_EQ(list, QStringList({"1=F:_Open", "0=F:_Close"}));
  for (int style : {0, 1, 3}) {
    // The same list is filled again in each round, so lines kept from an earlier style would show
    // up as a failure.
    BuildReprintAfterErrorList(ctx, &list, style);
    EXPECT_EQ(list, QStringList({"on=F:_Open", "off=F:_Close"})) << style;
  }
}

struct FixedCase {
  const char* name;
  void (*build)(const ValueListContext&, ValueList*);
  QStringList lines;
};

class FixedMediaListTest : public ::testing::TestWithParam<FixedCase> {};

// Running all three modes guards against a builder starting to follow the dialect: RepeatLastLabel
// must keep "on" in mode 1, and Riband must keep "1" in mode 2.
TEST_P(FixedMediaListTest, SameLinesInEveryDialect) {
  for (int mode : {0, 1, 2}) {
    World w;
    w.mode = mode;
    ValueList list;
    GetParam().build(Context(w), &list);
    EXPECT_EQ(list, GetParam().lines) << "mode " << mode;
  }
}

const QStringList kOpen3Close3{"on=F:Lang_Word_Open3", "off=F:Lang_Word_Close3"};

// MileageSwitch puts 0 before 1 and takes its captions from the shared text, unlike the other
// switches here.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedMediaListTest,
    ::testing::Values(FixedCase{"RepeatLastLabel", BuildRepeatLastLabelList, kOpen3Close3},
                      FixedCase{"LabelSwitch", BuildLabelSwitchList, kOpen3Close3},
                      FixedCase{"Riband", BuildRibandList, kOnOffFixed},
                      FixedCase{"CutterRetreat", BuildCutterRetreatList, kOnOffFixed},
                      FixedCase{"DetectionSwitch", BuildDetectionSwitchList, kOnOffFixed},
                      FixedCase{"MileageSwitch", BuildMileageSwitchList,
                                {"0=S:Lang_Word_Close2", "1=S:Lang_Word_Open2"}},
                      FixedCase{"PrintMethod", BuildPrintMethodList, {"1=F:cmbThermalTransfer"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty text must not remove an item, because the remaining captions would then move against
// their values.
TEST(PrintModeCaptions, MissingLanguageKeyGivesEmptyCaptionButKeepsTheLine) {
  World w;
  // An empty override counts as present in World::texts, so the text functions return "" instead
  // of the prefixed key.
  w.texts = {{"cmbAction2", ""}};
  QStringList values, captions;
  BuildPrintModeArrays(Context(w), values, captions);
  EXPECT_EQ(values.first(), "tear");
  EXPECT_EQ(captions.first(), "");
  ValueList list;
  // Assigning replaces the whole table, so the earlier override is gone. The line keeps its word
  // and equals sign: "on=".
  w.texts = {{"Lang_Word_Open3", ""}};
  BuildRepeatLastLabelList(Context(w), &list);
  EXPECT_EQ(list.first(), "on=");
}

}  // namespace
