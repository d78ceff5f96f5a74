/*
 * Checks the lookups behind the program's value lists: translating between tokens and captions
 * held as "token=caption" lines, matching paired arrays, finding a word's position in a numbered
 * list, and deciding whether the key dialect applies. Most groups are tables of cases run through
 * one parameterised body, with inputs kept in a struct whose name field becomes the test name.
 * Tests that depend on model or protocol state fill a World and turn it into a context before
 * calling the function. The last test instead loads a real catalogue file and takes model profiles
 * from it, so there the load has to come first.
 */
#include <gtest/gtest.h>

#include "ListWorld.h"
#include "catalog/ModelCatalog.h"
#include "catalog/ModelProfile.h"
#include "program/value_lists/MapValueList.h"
#include "program/value_lists/ValueList.h"
#include "support/TestEnv.h"

namespace {

using namespace valuelists;
using namespace catalog;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

// Line order matters here. Token 2 appears twice and "on" stands before "ON", so a first-match
// search gives different answers from a last-match one. The other lines cover an empty token, a
// caption that itself contains "=", and a token outside ASCII.
const ValueList kList{"2=Gap", "1=Mark", "2=Other", "=Empty token", "on=a=b", "ON=Upper", "\u00e9=accent"};

struct LookupCase {
  const char* name;
  bool byValue;  // ValueToCaption, else CaptionToValue
  QString input;
  // Only the value 1 folds case; 2 behaves like 0. CaptionToValue takes no such argument, so its
  // rows leave this at 0.
  int ignoreCase;
  // A 0 or 1 flag, not a position: "Other" is on the third line and still gives 1.
  int found;
  QString result;
};

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FirstMatchOrNothing) {
  const LookupCase& c = GetParam();
  // Neither starting value is an expected answer, so a case passes only if the lookup writes both
  // outputs, on a miss as well as on a hit.
  int found = -7;
  QString result = QStringLiteral("stale");
  if (c.byValue)
    ValueToCaption(c.input, &kList, found, c.ignoreCase, result);
  else
    CaptionToValue(c.input, &kList, found, result);
  EXPECT_EQ(found, c.found);
  EXPECT_EQ(result, c.result);
}

// With folding, "On" matches "on=a=b" before it reaches "ON=Upper", so the result is "a=b";
// without folding it matches neither. The caption "Empty token" is found yet gives an empty
// result, so callers must use the flag, not the text, to tell a hit from a miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    ::testing::Values(LookupCase{"DuplicateTokenTakesFirstLine", true, "2", 0, 1, "Gap"},
                      LookupCase{"CaptionWithEqualsIsWhole", true, "on", 0, 1, "a=b"},
                      LookupCase{"ExactCaseFindsUpperLine", true, "ON", 0, 1, "Upper"},
                      LookupCase{"OtherCaseNotFoundWithoutFolding", true, "On", 0, 0, ""},
                      LookupCase{"FoldingFindsFirstOfBothCases", true, "On", 1, 1, "a=b"},
                      LookupCase{"FoldingIsAsciiOnly", true, "\u00c9", 1, 0, ""},
                      LookupCase{"OnlyOneMeansFold", true, "On", 2, 0, ""},
                      LookupCase{"EmptyToken", true, "", 0, 1, "Empty token"},
                      LookupCase{"UnknownToken", true, "9", 1, 0, ""},
                      LookupCase{"CaptionWithEqualsFound", false, "a=b", 0, 1, "on"},
                      LookupCase{"SecondOfDuplicateTokens", false, "Other", 0, 1, "2"},
                      LookupCase{"CaptionOfEmptyToken", false, "Empty token", 0, 1, ""},
                      LookupCase{"CaptionIsCaseSensitive", false, "gap", 0, 0, ""},
                      LookupCase{"TokenIsNoCaption", false, "on", 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lookup, MissingListAnswersNotFoundAndClearsTheResult) {
  int found = 1;
  QString result = QStringLiteral("stale");
  ValueToCaption("2", nullptr, found, 1, result);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(result.isEmpty());
  // The first call left both outputs cleared, so they are dirtied again to show that the second
  // function clears them itself.
  found = 1;
  result = QStringLiteral("stale");
  CaptionToValue("Gap", nullptr, found, result);
  EXPECT_EQ(found, 0);
  EXPECT_TRUE(result.isEmpty());
}

// Only the first "=" separates, so "a=b=c" gives token "a" and caption "b=c". ListCaptions keeps
// line order and keeps both lines of a repeated token.
TEST(Lookup, LinesSplitAtTheFirstEquals) {
  EXPECT_EQ(LineToken("a=b=c"), "a");
  EXPECT_EQ(LineCaption("a=b=c"), "b=c");
  EXPECT_EQ(LineToken("=x"), "");
  EXPECT_EQ(ListCaptions(kList), QStringList({"Gap", "Mark", "Other", "Empty token", "a=b", "Upper", "accent"}));
}

// The answer is a zero-based position with -1 for a miss, so 0 is a real hit, here for the empty
// item.
TEST(Lookup, FindItemExactIncludesEmptyItems) {
  const QStringList items{"", "A", "a", "A"};
  EXPECT_EQ(FindItemExact(items, ""), 0);
  EXPECT_EQ(FindItemExact(items, "A"), 1);
  EXPECT_EQ(FindItemExact(items, "a"), 2);
  EXPECT_EQ(FindItemExact(items, "b"), -1);
}

// There is no found flag here; a miss shows only as empty text. "T2" sits at index 2 of the
// captions and so gives the value at index 2, "tear", while "tear" looked up the other way stops
// at index 0 and gives "T".
TEST(PairLookup, FirstEqualElementGivesItsPartner) {
  const QStringList values{"tear", "peel", "tear"};
  const QStringList captions{"T", "P", "T2"};
  QString out = QStringLiteral("stale");
  PairValueToCaption("tear", values, captions, out);
  EXPECT_EQ(out, "T");
  CaptionToPairValue("T2", values, captions, out);
  EXPECT_EQ(out, "tear");
  CaptionToPairValue("t2", values, captions, out);
  EXPECT_TRUE(out.isEmpty());
  PairValueToCaption("cutter", values, captions, out);
  EXPECT_TRUE(out.isEmpty());
  // A partner array that is too short answers empty instead of reading past it.
  PairValueToCaption("tear", values, {}, out);
  EXPECT_TRUE(out.isEmpty());
}

struct MapCase {
  const char* name;
  int listNo;
  QString value;
  int mode;
  QStringList features;
  // An unknown word also gives 0, so only the found flag separates it from a word that really
  // stands first.
  int index;
  bool found;
};

class MapValueTest : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapValueTest, SelectsTheWordsPositionOrItemZero) {
  const MapCase& c = GetParam();
  World w;
  w.mode = c.mode;
  w.features = c.features;
  const MapValueChoice choice = MapValueSelection(Context(w), c.listNo, c.value);
  EXPECT_EQ(choice.index, c.index);
  EXPECT_EQ(choice.found, c.found);
}

// With this feature present, "none" in list 4 moves from index 2 to index 1, so positions in that
// list depend on the model's features.
const QStringList kNoCalibration{"FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN"};

// List 4 also changes with the protocol: in mode 1 it holds numbers, so "2" is at index 1 and the
// word "feed" is not found. List numbers outside the known range, such as 10 and -1, answer like
// an unknown word.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapValueTest,
    ::testing::Values(MapCase{"RibbonOff", 0, "off", 2, {}, 1, true},
                      MapCase{"RibbonUnknownGoesToFirst", 0, "maybe", 2, {}, 0, false},
                      MapCase{"WordsAreCaseSensitive", 0, "OFF", 2, {}, 0, false},
                      MapCase{"Continuous", 1, "continuous", 2, {}, 2, true},
                      MapCase{"CutterAfterOff", 2, "cutter", 2, {}, 3, true},
                      MapCase{"Auto", 3, "auto", 2, {}, 1, true},
                      MapCase{"PowerUpNoneText", 4, "none", 2, {}, 2, true},
                      MapCase{"PowerUpNoneWithoutCalibration", 4, "none", 2, kNoCalibration, 1, true},
                      MapCase{"PowerUpNumbersInKeyDialect", 4, "2", 1, {}, 1, true},
                      MapCase{"PowerUpWordNotInKeyDialect", 4, "feed", 1, {}, 0, false},
                      MapCase{"Alternate2", 5, "alternate-2", 2, {}, 2, true},
                      MapCase{"Peel", 6, "peel", 2, {}, 1, true},
                      MapCase{"Wep2", 7, "wep2", 2, {}, 2, true},
                      MapCase{"Sta", 8, "sta", 2, {}, 1, true},
                      MapCase{"Reflective", 9, "reflective", 2, {}, 2, true},
                      MapCase{"UnknownListIsEmpty", 10, "on", 2, {}, 0, false},
                      MapCase{"NegativeListIsEmpty", -1, "on", 2, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// This is the reverse direction of MapValueSelection: "continuous" in list 1 is index 2 both ways.
// An index past the last word, or an unknown list, gives empty bytes.
TEST(MapValueToken, GivesTheWordAtIndexAsAnsiBytes) {
  const auto ctx = Context(World{});
  EXPECT_EQ(MapValueToken(ctx, 0, 0), QByteArray("on"));
  EXPECT_EQ(MapValueToken(ctx, 1, 2), QByteArray("continuous"));
  EXPECT_EQ(MapValueToken(ctx, 5, 2), QByteArray("alternate-2"));
  EXPECT_TRUE(MapValueToken(ctx, 0, 2).isEmpty());
  EXPECT_TRUE(MapValueToken(ctx, 12, 0).isEmpty());
}

struct DialectCase {
  const char* name;
  QString model;
  int mode;
  QStringList lists;
  int legacy;
  bool key;
};

class KeyDialectTest : public ::testing::TestWithParam<DialectCase> {};

TEST_P(KeyDialectTest, FollowsTheProtocolChoiceRule) {
  const DialectCase& c = GetParam();
  World w;
  w.model = c.model;
  w.mode = c.mode;
  w.lists = c.lists;
  w.legacy = c.legacy;
  EXPECT_EQ(IsKeyDialect(Context(w)), c.key);
}

// Any one condition is enough: mode 1, membership of KeyProtocolModelsA or KeyProtocolModelsB, or
// a legacy value of exactly 1. The last two win even when the mode is 2. An empty model name gets
// no special treatment and counts as a member where the list has an empty entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDialectTest,
    ::testing::Values(DialectCase{"TextProtocol", "M1", 2, {}, 0, false},
                      DialectCase{"NoProtocolYet", "M1", 0, {}, 0, false},
                      DialectCase{"KeyProtocol", "M1", 1, {}, 0, true},
                      DialectCase{"ListA", "M1", 2, {"KeyProtocolModelsA"}, 0, true},
                      DialectCase{"ListB", "M1", 0, {"KeyProtocolModelsB"}, 0, true},
                      DialectCase{"LegacyDialect", "M1", 2, {}, 1, true},
                      DialectCase{"LegacyOtherValue", "M1", 2, {}, 2, false},
                      DialectCase{"EmptyNameInListWithEmptyEntry", "", 2, {"KeyProtocolModelsA"}, 0, true},
                      DialectCase{"EmptyNameElsewhere", "", 2, {"PplTsplModels"}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A context made for a catalogue model reads that model's facts.
TEST(DefaultLookups, AContextForACatalogueModelReadsItsFacts) {
  testenv::TestEnv env;
  const QString path = env.WriteProgramFile(
      "catalog.ini", "[Lists]\nKeyProtocolModelsA=,K1,\nKeyProtocolModelsB=,\nGetFtnList_IsRibbon_Cmb1=,R1,K1,\n");
  LoadModelCatalog(path);
  ValueListContext ctx;
  // Mode 2 alone does not select the key dialect, so the answer for K1 below has to come from its
  // entry in KeyProtocolModelsA.
  ctx.paramProtocolMode = 2;
  ctx.profile = ProfileOfModel(QStringLiteral("K1"));
  EXPECT_TRUE(IsKeyDialect(ctx));
  EXPECT_TRUE(Media(ctx).ribbonOnOnly);
  ctx.profile = ProfileOfModel(QStringLiteral("R1"));
  EXPECT_FALSE(IsKeyDialect(ctx));
  EXPECT_TRUE(Media(ctx).ribbonOnOnly);
  // Model names match by exact case, so "r1" does not pick up the entry for "R1".
  ctx.profile = ProfileOfModel(QStringLiteral("r1"));
  EXPECT_FALSE(Media(ctx).ribbonOnOnly);
  EXPECT_TRUE(SharedText(ctx, "any").isEmpty());
  EXPECT_TRUE(UserOption(ctx, "a", "b").isEmpty());
  // ProfileOfModel takes only a name, so the loaded catalogue is shared state; loading an empty
  // path keeps these entries from reaching later tests.
  LoadModelCatalog({});
}

}  // namespace
