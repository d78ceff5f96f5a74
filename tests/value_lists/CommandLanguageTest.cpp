/*
 * Covers the lists for choosing a printer command language, the DPL control codes and a few
 * related options. Cases describe a printer by mode, features, model lists and a stored option;
 * the builder turns that into lines whose tokens are words or numbers, and whole lists are
 * compared, so order and repeated lines count. The remaining tests use the built lists for lookups
 * and check that the item accessors follow the same numbering.
 */
#include <gtest/gtest.h>

#include "ListWorld.h"
#include "program/value_lists/CommandLanguageLists.h"
#include "program/value_lists/ValueItems.h"

namespace {

using namespace valuelists;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

// An empty model name is a case of its own: it adds an "AUTO=AUTO" line at the end, even when the
// standard lines already have one.
struct PplCase {
  const char* name;
  QString model;
  int mode;
  QStringList features;
  QStringList lists;
  QString option;
  // This flag concerns the default name of the printer, which World keeps in defNameLists,
  // separate from the memberships in lists.
  bool defNameInAutoDefault;
  QStringList lines;
};

class PplListTest : public ::testing::TestWithParam<PplCase> {};

// An unset flag leaves defNameLists as World creates it.
World PplWorld(const PplCase& c) {
  World w;
  w.model = c.model;
  w.mode = c.mode;
  w.features = c.features;
  w.lists = c.lists;
  w.option = c.option;
  if (c.defNameInAutoDefault) w.defNameLists = {"PplAutoDefaultModels"};
  return w;
}

// The comparison must not sort or remove duplicates: KeyAutoTwice expects "0=AUTO*" followed by
// "0=AUTO", two lines with one token.
TEST_P(PplListTest, Lines) {
  ValueList list;
  BuildPplList(Context(PplWorld(GetParam())), &list);
  EXPECT_EQ(list, GetParam().lines);
}

// With this feature the automatic item depends on the option. Option "1" gives "AUTO=AUTO*", an
// unset option drops the line, and a default name in PplAutoDefaultModels offers it again unless
// the option is "2". Without the feature the plain "AUTO=AUTO" stays.
const QString kAutoSupport = "FTNNo_ProtocolType_Auto_Support__01_IsY";
// Lines stand in the order ZPL, DPL, EPL while the numbers are 1, 3, 2, so the key form of this
// list does not count upwards.
const QStringList kStandardText{"AUTO=AUTO", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"};

// Several cases fix which rule wins when more than one applies. PplZplOnlyModels beats the type
// feature and the prefixed lists, PplPrefixed3Models beats PplPrefixed4Models, and
// PplPrefixed4Models beats the type 1 feature. Features that name a language add its line only if
// it is not there yet. In the key form such added EPL and DPL lines still carry words, "EPL=EPL",
// while TSPL and ZPL get numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, PplListTest,
    ::testing::Values(
        PplCase{"StandardText", "M1", 2, {}, {}, "", false, kStandardText},
        PplCase{"StandardKey", "M1", 1, {}, {}, "", false, {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
        PplCase{"AlternativeNumbers", "M1", 1, {}, {"PplAltCodeModels"}, "", false,
                {"0=AUTO", "2=ZPL", "4=DPL", "3=EPL"}},
        PplCase{"CpclAndTspl", "M1", 2, {}, {"PplCpclModels", "PplTsplModels"}, "", false,
                {"AUTO=AUTO", "5=CPCL", "ZPL=ZPL", "DPL=DPL", "EPL=EPL", "TSPL=TSPL"}},
        PplCase{"NoEpl", "M1", 2, {}, {"PplNoEplModels"}, "", false, {"AUTO=AUTO", "ZPL=ZPL", "DPL=DPL"}},
        PplCase{"AutoSupportUnset", "M1", 2, {kAutoSupport}, {}, "", false, {"ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
        PplCase{"AutoSupportOne", "M1", 2, {kAutoSupport}, {}, "1", false,
                {"AUTO=AUTO*", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
        PplCase{"AutoDefaultDisplayName", "M1", 2, {kAutoSupport}, {}, "", true,
                {"AUTO=AUTO*", "ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
        PplCase{"OptionTwoOverridesAutoDefault", "M1", 2, {kAutoSupport}, {}, "2", true,
                {"ZPL=ZPL", "DPL=DPL", "EPL=EPL"}},
        PplCase{"AutoDefaultWithoutFeatureChangesNothing", "M1", 2, {}, {}, "", true, kStandardText},
        PplCase{"KeyAutoTwice", "M1", 1, {kAutoSupport}, {"PplKeyAutoModels"}, "1", false,
                {"0=AUTO*", "0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
        PplCase{"KeyAutoWithoutOffer", "M1", 1, {kAutoSupport}, {"PplKeyAutoModels"}, "", false,
                {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
        PplCase{"NoFirstAuto", "M1", 1, {}, {"PplKeyAutoModels", "PplNoFirstAutoModels"}, "", false,
                {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
        PplCase{"NoFirstAutoNeedsKeyProtocol", "M1", 2, {}, {"PplNoFirstAutoModels", "PplKeyAutoModels"}, "", false,
                kStandardText},
        PplCase{"KeyListModelWithoutKeyProtocol", "M1", 2, {}, {"KeyProtocolModelsA", "PplKeyAutoModels"}, "", false,
                {"0=AUTO", "1=ZPL", "3=DPL", "2=EPL"}},
        PplCase{"Type1Key", "M1", 1, {"FTNNo_ZljType1"}, {"PplCpclModels"}, "", false, {"4=TSPL", "2=EPL", "1=ZPL"}},
        PplCase{"Type2WithFeatureItems", "M1", 1,
                {"FTNNo_ZljType2", "FTNNo_Zlj_Epl_GetAndSetIsY", "FTNNo_Zlj_Dpl_GetAndSetIsY",
                 "FTNNo_Zlj_Zpl_GetAndSetIsY"},
                {}, "", false, {"1=ZPL", "EPL=EPL", "DPL=DPL"}},
        PplCase{"ZplOnlyWinsOverEverything", "", 1, {"FTNNo_ZljType1", "FTNNo_Zlj_Auto_GetAndSetIsY"},
                {"PplZplOnlyModels", "PplPrefixed4Models"}, "", false, {"1=ZPL"}},
        PplCase{"NoDefaultTypeNoFeatures", "M1", 2, {"FTNNo_ZljType_UseDefTypeIsN"}, {}, "", false, {}},
        PplCase{"NoDefaultTypeEmptyModelName", "", 2, {"FTNNo_ZljType_UseDefTypeIsN"}, {}, "", false,
                {"AUTO=AUTO"}},
        PplCase{"FeatureOnlyModels", "M1", 2, {}, {"PplFeatureOnlyModels", "PplCpclModels"}, "", false,
                {"TSPL=TSPL", "ZPL=ZPL"}},
        PplCase{"FeatureAutoMarked", "M1", 2,
                {"FTNNo_ZljType_UseDefTypeIsN", "FTNNo_Zlj_Auto_GetAndSetIsY", kAutoSupport},
                {}, "1", false, {"AUTO=AUTO*"}},
        PplCase{"FeatureAutoNotOffered", "M1", 2,
                {"FTNNo_ZljType_UseDefTypeIsN", "FTNNo_Zlj_Auto_GetAndSetIsY", kAutoSupport}, {}, "", false, {}},
        PplCase{"FeatureItemsNotRepeated", "M1", 2,
                {"FTNNo_Zlj_Auto_GetAndSetIsY", "FTNNo_Zlj_Tspl_GetAndSetIsY", "FTNNo_Zlj_Zpl_GetAndSetIsY",
                 "FTNNo_Zlj_Epl_GetAndSetIsY", kAutoSupport},
                {}, "1", false, {"AUTO=AUTO*", "ZPL=ZPL", "DPL=DPL", "EPL=EPL", "TSPL=TSPL"}},
        PplCase{"EplAndDplFeatureItemsCarryWordsInKeyDialect", "M1", 1,
                {"FTNNo_ZljType_UseDefTypeIsN", "FTNNo_Zlj_Tspl_GetAndSetIsY", "FTNNo_Zlj_Epl_GetAndSetIsY",
                 "FTNNo_Zlj_Zpl_GetAndSetIsY", "FTNNo_Zlj_Dpl_GetAndSetIsY"},
                {}, "", false, {"4=TSPL", "EPL=EPL", "1=ZPL", "DPL=DPL"}},
        PplCase{"EmptyModelNameAddsAuto", "", 2, {}, {}, "", false,
                {"AUTO=AUTO", "ZPL=ZPL", "DPL=DPL", "EPL=EPL", "AUTO=AUTO"}},
        PplCase{"Prefixed3Key", "M1", 1, {}, {"PplPrefixed3Models"}, "", false, {"1=PZPL", "3=PDPL", "4=PTSPL"}},
        PplCase{"Prefixed3Text", "M1", 2, {}, {"PplPrefixed3Models", "PplPrefixed4Models"}, "", false,
                {"ZPL=PZPL", "DPL=PDPL", "TSPL=PTSPL"}},
        PplCase{"Prefixed4AfterType1", "M1", 2, {"FTNNo_ZljType1"}, {"PplPrefixed4Models"}, "", false,
                {"ZPL=PZPL", "DPL=PDPL", "EPL=PEPL", "TSPL=PTSPL"}},
        PplCase{"Prefixed4AlternativeNumbers", "M1", 1, {}, {"PplPrefixed4Models", "PplAltCodeModels"}, "", false,
                {"2=PZPL", "4=PDPL", "3=PEPL", "1=PTSPL"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two lines share token 0 here, and the lookup must stop at the first one, giving "AUTO*" and not
// "AUTO". Swapping these lines in the builder would change what a reply of 0 displays.
TEST(PplList, ReplyZeroSelectsTheFirstAutomaticItem) {
  World w;
  w.mode = 1;
  w.features = {kAutoSupport};
  w.lists = {"PplKeyAutoModels"};
  w.option = "1";
  ValueList list;
  BuildPplList(Context(w), &list);
  int found = 0;
  QString caption;
  ValueToCaption("0", &list, found, 1, caption);
  EXPECT_EQ(caption, "AUTO*");
  // Feature and option stay set, so the text form still offers the marked item, now under the word
  // AUTO.
  w.mode = 2;
  w.lists = {};
  BuildPplList(Context(w), &list);
  // The 1 makes the search ignore case, so the reply "auto" matches the token "AUTO".
  ValueToCaption("auto", &list, found, 1, caption);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(caption, "AUTO*");
}

// One item has up to three values: TSPL is "TSPL" in the text form, "4" in the usual numbering and
// "1" for PplAltCodeModels. The automatic item keeps "0" in both numberings.
TEST(PplItems, AccessorsFollowDialectAndNumbering) {
  World w;
  EXPECT_EQ(ItemValue(Context(w), Item::PplTspl), "TSPL");
  EXPECT_EQ(ItemCaption(Context(w), Item::PplPTspl), "PTSPL");
  w.mode = 1;
  EXPECT_EQ(ItemValue(Context(w), Item::PplTspl), "4");
  w.lists = {"PplAltCodeModels"};
  EXPECT_EQ(ItemValue(Context(w), Item::PplTspl), "1");
  EXPECT_EQ(ItemValue(Context(w), Item::PplAuto), "0");
}

struct DplCase {
  const char* name;
  int mode;
  QStringList lists;
  bool userCodes;
  QStringList lines;
};

class DplControlCodesTest : public ::testing::TestWithParam<DplCase> {};

// Only mode 1 gives numbers. A model in KeyProtocolModelsA with mode 2 keeps the words, unlike the
// language list above, where such a model gets numbers.
TEST_P(DplControlCodesTest, NumbersOnlyWithTheKeyProtocol) {
  const DplCase& c = GetParam();
  World w;
  w.mode = c.mode;
  w.lists = c.lists;
  // The feature adds the fourth line. Its number is 4, so the tokens run 0, 1, 2, 4 and cannot be
  // worked out from the position.
  if (c.userCodes) w.features = {"FTNNo_DplControlCodes_ValueSome__01_custom_IsY"};
  ValueList list;
  BuildDplControlCodesList(Context(w), &list);
  EXPECT_EQ(list, c.lines);
  // The accessor answers "custom" in each case, even where the list has 4 for that line or does
  // not offer it.
  EXPECT_EQ(ItemValue(Context(w), Item::DplUserCodes), "custom");
}

// Mode 0 behaves like the text form, so words are the fallback until the protocol is known.
INSTANTIATE_TEST_SUITE_P(
    Cases, DplControlCodesTest,
    ::testing::Values(
        DplCase{"KeyProtocol", 1, {}, false,
                {"0=F:cmbDControlCodes1", "1=F:cmbDControlCodes2", "2=F:cmbDControlCodes3"}},
        DplCase{"KeyProtocolUserCodes", 1, {}, true,
                {"0=F:cmbDControlCodes1", "1=F:cmbDControlCodes2", "2=F:cmbDControlCodes3", "4=F:cmbDControlCodes4"}},
        DplCase{"WordsForKeyListModel", 2, {"KeyProtocolModelsA"}, true,
                {"standard=F:cmbDControlCodes1", "alternate=F:cmbDControlCodes2", "alternate-2=F:cmbDControlCodes3",
                 "custom=F:cmbDControlCodes4"}},
        DplCase{"WordsBeforeProtocol", 0, {}, false,
                {"standard=F:cmbDControlCodes1", "alternate=F:cmbDControlCodes2",
                 "alternate-2=F:cmbDControlCodes3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The builders share one signature, which lets a case carry the function itself as a plain
// pointer.
struct OptionCase {
  const char* name;
  void (*build)(const ValueListContext&, ValueList*);
  QStringList lines;
};

class CommandOptionListTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandOptionListTest, SameLinesInEveryDialect) {
  // Running both modes against the same expected lines proves that these tokens do not depend on
  // the dialect. The mode is printed on failure to show which run broke.
  for (int mode : {1, 2}) {
    World w;
    w.mode = mode;
    ValueList list;
    GetParam().build(Context(w), &list);
    EXPECT_EQ(list, GetParam().lines) << mode;
  }
}

// The first line of the AutoSupport list is "=", an item with neither token nor caption that
// stands for no choice made. The other two lists start at token 0 with a visible text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandOptionListTest,
    ::testing::Values(
        OptionCase{"AutoSupport", BuildProtocolAutoSupportList,
                   {"=", "1=S:Lang_All_00010004_11", "2=S:Lang_All_00010005_11"}},
        OptionCase{"DplModuleSwitch", BuildDplModuleSwitchList,
                   {"0=S:Lang_All_00210295_11", "1=S:Lang_All_00010004_11", "2=S:Lang_All_00010005_11"}},
        OptionCase{"DplModuleStyle", BuildDplModuleStyleList,
                   {"0=S:Lang_All_00210295_11", "1=S:Lang_All_00210352_12"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty item and a failed search both yield empty text, so found is what separates them. The
// value starts as "stale" to prove that CaptionToValue overwrites it with the empty token.
TEST(AutoSupportList, EmptyFirstItemIsSelectableByEmptyText) {
  ValueList list;
  BuildProtocolAutoSupportList(Context(World{}), &list);
  EXPECT_EQ(FindItemExact(ListCaptions(list), ""), 0);
  int found = 0;
  QString value = "stale";
  CaptionToValue("", &list, found, value);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(value.isEmpty());
}

}  // namespace
