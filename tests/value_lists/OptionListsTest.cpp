/*
 * Checks the option lists, the autoform switch words and the memory progress text against literal
 * results. The list builders must ignore model and protocol, whereas the switch words follow the
 * dialect and the progress text depends on a template and two byte counts.
 */
#include <gtest/gtest.h>

#include "ListWorld.h"
#include "program/value_lists/OptionLists.h"
#include "program/value_lists/ValueItems.h"

namespace {

using namespace valuelists;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

struct ListOptionCase {
  const char* name;
  void (*build)(const ValueListContext&, ValueList*);
  QStringList lines;
};

class OptionListTest : public ::testing::TestWithParam<ListOptionCase> {};

// Three modes times two sets of model lists give six contexts per builder. The second set would
// matter to a builder that looked at the model's protocol or code page lists.
TEST_P(OptionListTest, SameLinesForEveryModelAndProtocol) {
  for (int mode : {0, 1, 2}) {
    for (const QStringList& lists : {QStringList{}, QStringList{"KeyProtocolModelsA", "CodePageIndexModels"}}) {
      World w;
      w.mode = mode;
      w.lists = lists;
      ValueList list;
      GetParam().build(Context(w), &list);
      EXPECT_EQ(list, GetParam().lines) << "mode " << mode;
    }
  }
}

const QStringList kYesNo{"1=S:Lang_All_00010004_11", "0=S:Lang_All_00010005_11"};

// The words are neither consecutive nor sorted, as in 0, 7, 3 for the display languages, so a
// position must not be used as a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionListTest,
    ::testing::Values(
        ListOptionCase{"PrintHead", BuildPrintHeadTypeList, {"3=ROHM_203", "4=XC", "15=ROHM_300_15", "21=ROHM_300_21"}},
        ListOptionCase{"ScreenType", BuildScreenTypeList, {"0=WEMBO", "1=RTP"}},
        ListOptionCase{"DisplayLanguage", BuildDisplayLanguageList,
                   {"0=D:Lang_Word_EN", "7=D:Lang_Word_CN", "3=D:Lang_Word_Fy"}},
        ListOptionCase{"CheckFwWhenRun", BuildCheckFwWhenRunList, kYesNo},
        ListOptionCase{"CheckFwWhenSelPrt", BuildCheckFwWhenSelPrtList, kYesNo}),
    [](const auto& info) { return std::string(info.param.name); });

// Word 7 sits on the second line, so this fails if the lookup treats the reply as a position.
TEST(DisplayLanguage, ReplySevenSelectsChinese) {
  ValueList list;
  BuildDisplayLanguageList(Context(World{}), &list);
  int found = 0;
  QString caption;
  ValueToCaption("7", &list, found, 0, caption);
  EXPECT_EQ(caption, "D:Lang_Word_CN");
}

TEST(AutoformSwitch, TokensFollowTheDialect) {
  World w;
  EXPECT_EQ(ItemValue(Context(w), Item::AutoformSwitchOn), "on");
  EXPECT_EQ(ItemValue(Context(w), Item::AutoformSwitchOff), "off");
  // The mode is still 2 here; the legacy permission alone turns on/off into 1/0.
  w.legacy = 1;
  EXPECT_EQ(ItemValue(Context(w), Item::AutoformSwitchOn), "1");
  EXPECT_EQ(ItemValue(Context(w), Item::AutoformSwitchOff), "0");
}

struct SizeCase {
  const char* name;
  QString templateText;
  qint64 total;
  qint64 done;
  QString text;
};

class FormatMemorySizesTest : public ::testing::TestWithParam<SizeCase> {};

// Placeholders 0 to 2 take the mega, kilo and byte parts of total, and 3 to 5 those of done.
TEST_P(FormatMemorySizesTest, MegaKiloAndBytes) {
  World w;
  w.texts = {{"Lang_All_00210058_11", GetParam().templateText}};
  EXPECT_EQ(FormatMemorySizes(Context(w), GetParam().total, GetParam().done), GetParam().text);
}

const QString kSizes = "{0}M {1}K {2}B of {3}M {4}K {5}B";

// Each part is what the larger unit leaves over: 1049601 is 1048576 + 1024 + 1, giving 1, 1 and 1.
// Megabytes have no upper limit, so 5368709123 gives 5120M 0K 3B and needs 64-bit arithmetic. A
// placeholder is filled once, so a second {0} stays as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMemorySizesTest,
    ::testing::Values(SizeCase{"OneMegabyte", kSizes, 1048576, 1023, "1M 0K 0B of 0M 0K 1023B"},
                      SizeCase{"MegaAndKilo", kSizes, 1049600, 0, "1M 1K 0B of 0M 0K 0B"},
                      SizeCase{"BeyondFourGigabytes", kSizes, 5368709123LL, 1025, "5120M 0K 3B of 0M 1K 1B"},
                      SizeCase{"NoPlaceholder", "Sending", 1048576, 5, "Sending"},
                      SizeCase{"RepeatedPlaceholder", "{0}/{0} {3}", 2097152, 3145728, "2/{0} 3"},
                      SizeCase{"OrderInTemplateFree", "{5}{4}{3}-{2}{1}{0}", 1049601, 2, "200-111"},
                      SizeCase{"MissingTemplate", "", 1, 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
