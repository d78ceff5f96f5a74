/*
 * Pins the code page tables, character set choices and file load methods that the value list
 * builders produce for a described printer. A test fills a World, wraps it in a Context and lets a
 * builder fill a ValueList of "token=caption" lines, which is compared with literal text. Table
 * choice, odd lines and numbering are checked by parameterised suites. Other tests pass the built
 * list on to ValueToCaption and CaptionToValue, where the order of lines decides which of several
 * equal captions wins.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "ListWorld.h"
#include "program/value_lists/CodePageLists.h"
#include "program/value_lists/ValueItems.h"

namespace {

using namespace valuelists;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

// The list starts empty, so a setup for which the builder does nothing, such as an index model in
// mode 0, would come back empty instead of showing older lines.
ValueList CodePages(const QStringList& lists, int mode) {
  World w;
  w.lists = lists;
  w.mode = mode;
  ValueList list;
  BuildCodePageList(Context(w), list);
  return list;
}

// Membership in these model lists selects the table: the index list, the named list, or the
// remaining table when the printer is in neither.
const QStringList kIndex{"CodePageIndexModels"};
const QStringList kNamed{"CodePageNamedModels"};

// Size, first line and last line are enough to tell the tables apart without spelling out every
// row. A row changed in the middle goes unnoticed here and needs a case in CodePageLiteralTest.
struct TableCase {
  const char* name;
  QStringList lists;
  int mode;
  qsizetype size;
  QString first;
  QString last;
};

class CodePageTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(CodePageTableTest, ModelAndProtocolChooseTheTable) {
  const TableCase& c = GetParam();
  const ValueList list = CodePages(c.lists, c.mode);
  // The size is asserted rather than expected because first() and last() must not be called on an
  // empty list.
  ASSERT_EQ(list.size(), c.size);
  EXPECT_EQ(list.first(), c.first);
  EXPECT_EQ(list.last(), c.last);
}

// Mode matters only for index models: mode 2 gives 50 lines and mode 1 gives 123. Named models get
// the same 24 lines in modes 0 and 1, and the remaining table keeps its 43 lines even for a model
// in a key protocol list. A printer in both the index and the named list gets the index table, so
// that membership has to be tested first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageTableTest,
    ::testing::Values(
        TableCase{"IndexText", kIndex, 2, 50, "0=0 : USA : COUNTRY_USA", "51=51 : UTF-16LE : CP_UTF16L"},
        TableCase{"IndexKey", kIndex, 1, 123, "0=0 : INVALID : CP_INVALID", "10011=10011 : 949 : CP_EUC"},
        TableCase{"IndexBeforeNamed", {"CodePageIndexModels", "CodePageNamedModels"}, 2, 50,
                  "0=0 : USA : COUNTRY_USA", "51=51 : UTF-16LE : CP_UTF16L"},
        TableCase{"Named", kNamed, 1, 24, "DOS437=CP_437", "UTF16LE=CP_UTF16L"},
        TableCase{"NamedWithoutProtocol", kNamed, 0, 24, "DOS437=CP_437", "UTF16LE=CP_UTF16L"},
        TableCase{"Other", {}, 2, 43, "1=1 : U.S.A, Standard Europe : CP_437", "87=87 : 87 : CP_LATVIAN"},
        TableCase{"OtherKeyList", {"KeyProtocolModelsA"}, 1, 43, "1=1 : U.S.A, Standard Europe : CP_437",
                  "87=87 : 87 : CP_LATVIAN"}),
    [](const auto& info) { return std::string(info.param.name); });

// With mode 0 the builder must neither clear nor refill the list of an index model, because the
// mode decides between its two tables. The seeded line is the proof: clearing would leave nothing
// and refilling would leave many lines.
TEST(CodePageList, IndexModelKeepsItsListUntilTheProtocolIsKnown) {
  World w;
  w.lists = kIndex;
  w.mode = 0;
  ValueList list{"9=9 : CP437 : CP_437"};
  BuildCodePageList(Context(w), list);
  EXPECT_EQ(list, QStringList({"9=9 : CP437 : CP_437"}));
}

struct LiteralCase {
  const char* name;
  QStringList lists;
  int mode;
  QString line;
};

class CodePageLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

// Irregular captions stay exactly as printers and stored choices know them.
TEST_P(CodePageLiteralTest, LineIsKeptVerbatim) {
  // The match covers the whole line including blanks and case, so tidying a caption in the table
  // fails here although the table keeps its size and its end lines.
  EXPECT_TRUE(CodePages(GetParam().lists, GetParam().mode).contains(GetParam().line));
}

// The cases reach into each of the tables, so an empty list of memberships stands for a printer
// that is neither an index nor a named model. Mode 1 and mode 2 are both needed for kIndex, since
// those are separate tables with their own spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodePageLiteralTest,
    ::testing::Values(LiteralCase{"MissingBlank", kIndex, 1, "75=75 : TCVN3_C: CP_TCVN3_C"},
                      LiteralCase{"MissingBlankThai", kIndex, 1, "77=77 : THAI11: CP_THAI11"},
                      LiteralCase{"StrayDigit", kIndex, 1, "28=28 : CP869 2 : CP_869"},
                      LiteralCase{"SymbolOfAnotherTable", kIndex, 1, "10003=10003 : GB18030 : CP_GB13000"},
                      LiteralCase{"UnderscoreNames", kIndex, 1, "62=62 : 8859_1 : CP_ISO8859_1"},
                      LiteralCase{"SecondBritish", kIndex, 2, "35=35 : British : COUNTRY_UK"},
                      LiteralCase{"ShortEucSymbol", kIndex, 2, "36=36 : 949 : CP_EUC"},
                      LiteralCase{"NamedDos", kNamed, 1, "DOS437=CP_437"},
                      LiteralCase{"TruncatedSymbol", {}, 1, "5=5 : 5 : P_755"},
                      LiteralCase{"CommaInLabel", {}, 1, "25=25 : Cyrillic #2, Russian : P_866"},
                      LiteralCase{"DoubleBlank", {}, 2, "77=77 : Thai Character Code 11,  TIS11 : CP_THAI11"},
                      LiteralCase{"LetterCodes", {}, 2, "84=84 : 84 : P_MIK"}),
    [](const auto& info) { return std::string(info.param.name); });

// Named models are left out of this suite because a line such as "DOS437=CP_437" does not repeat
// its token in the caption.
struct NumberedCase {
  const char* name;
  QStringList lists;
  int mode;
};

class NumberedTableShapeTest : public ::testing::TestWithParam<NumberedCase> {};

// Every numbered line repeats its token at the head of its caption, and no
// token stands twice, so a reply never lands on the wrong table line.
TEST_P(NumberedTableShapeTest, CaptionStartsWithItsTokenAndTokensAreUnique) {
  const ValueList list = CodePages(GetParam().lists, GetParam().mode);
  QSet<QString> tokens;
  for (const QString& line : list) {
    const QString token = LineToken(line);
    // For "35=35 : British : COUNTRY_UK" the token is "35" and the caption must begin with "35 :
    // ". The blank and colon in the prefix keep token 3 from passing on a caption that starts with
    // 35.
    EXPECT_TRUE(LineCaption(line).startsWith(token + " : ")) << line.toStdString();
    // The lookup has to come before the insert, otherwise each token would find itself and be
    // reported as a duplicate.
    EXPECT_FALSE(tokens.contains(token)) << line.toStdString();
    tokens.insert(token);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberedTableShapeTest,
                         ::testing::Values(NumberedCase{"IndexText", kIndex, 2}, NumberedCase{"IndexKey", kIndex, 1},
                                           NumberedCase{"Other", {}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tokens are kept in list order and duplicates stay, so comparing the result checks order and
// count as well as content.
QStringList Tokens(const ValueList& list) {
  QStringList tokens;
  for (const QString& line : list) tokens.append(LineToken(line));
  return tokens;
}

// Both ends are included: Range(4996, 5000) gives five numbers. A start above the end gives an
// empty list.
QStringList Range(int from, int to) {
  QStringList numbers;
  for (int i = from; i <= to; ++i) numbers.append(QString::number(i));
  return numbers;
}

// The gaps explain the sizes used above. The text table runs from 0 to 51 without 3 and 20, which
// is 52 - 2 = 50 lines. The key table has 106 + 5 + 12 = 123 lines in three separate runs.
TEST(CodePageTokens, IndexTablesNumberAsDocumented) {
  QStringList text = Range(0, 51);
  // removeAll compares whole strings, so removing "3" leaves "13" and "30" in place.
  text.removeAll("3");
  text.removeAll("20");
  EXPECT_EQ(Tokens(CodePages(kIndex, 2)), text);
  EXPECT_EQ(Tokens(CodePages(kIndex, 1)), Range(0, 105) + Range(4996, 5000) + Range(10000, 10011));
}

TEST(CodePageTokens, TextTableHasTwoBritishLinesToTellApart) {
  const ValueList list = CodePages(kIndex, 2);
  int found = 0;
  QString token;
  CaptionToValue("35 : British : COUNTRY_UK", &list, found, token);
  EXPECT_EQ(token, "35");
  CaptionToValue("1 : British : COUNTRY_UK", &list, found, token);
  EXPECT_EQ(token, "1");
}

// The value written back may differ from the reply, because several tokens can share one symbol
// and the first such line wins.
struct AliasCase {
  const char* reply;
  QString caption;
  QString writtenBack;
};

class CodePageAliasTest : public ::testing::TestWithParam<AliasCase> {};

// Reply "437" finds the caption "CP_437", but writing that caption back gives "1", since the line
// with token 1 stands before "437=CP_437". The round trip therefore keeps the meaning and not the
// spelling of the reply.
TEST_P(CodePageAliasTest, EitherReplyFormFindsTheSymbolAndWritesTheFirstToken) {
  ValueList list;
  BuildCodePageAliasList(Context(World{}), list);
  ASSERT_EQ(list.size(), 75);
  int found = 0;
  QString caption, token;
  // The 0 asks for a match that respects case; FoldedReplyTest shows the effect of 0 and 1 side by
  // side.
  ValueToCaption(GetParam().reply, &list, found, 0, caption);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(caption, GetParam().caption);
  CaptionToValue(caption, &list, found, token);
  EXPECT_EQ(token, GetParam().writtenBack);
}

// "8859-1" and "8859-10" guard against a match on the beginning of a token only. Replies such as
// "936" and "UTF-8" come back unchanged because no earlier line carries their symbol.
INSTANTIATE_TEST_SUITE_P(Cases, CodePageAliasTest,
                         ::testing::Values(AliasCase{"437", "CP_437", "1"}, AliasCase{"1", "CP_437", "1"},
                                           AliasCase{"8859-1", "CP_ISO8859_1", "62"},
                                           AliasCase{"8859-10", "CP_ISO8859_10", "8859-10"},
                                           AliasCase{"864", "CP_864", "23"}, AliasCase{"936", "CP_GBK", "936"},
                                           AliasCase{"949", "CP_EUC_KR", "949"},
                                           AliasCase{"UTF-8", "CP_UTF8", "UTF-8"}));

// Positions count from zero, so 35 lines precede "437=CP_437". Moving the index lines behind the
// others would make CaptionToValue write 437 for "CP_437" where it now writes 1.
TEST(CodePageAlias, IndexLinesComeFirst) {
  ValueList list;
  BuildCodePageAliasList(Context(World{}), list);
  EXPECT_EQ(list.indexOf("69=CP_ISO8859_8"), 34);
  EXPECT_EQ(list.indexOf("437=CP_437"), 35);
}

struct CharSetCase {
  const char* name;
  QString lang;
  QString edition;
  QStringList lines;
};

class CharSetTest : public ::testing::TestWithParam<CharSetCase> {};

TEST_P(CharSetTest, CaptionsByLanguageAndEdition) {
  World w;
  w.lang = GetParam().lang;
  w.edition = GetParam().edition;
  const auto ctx = Context(w);
  ValueList list;
  BuildCharSetList(ctx, &list);
  EXPECT_EQ(list, GetParam().lines);
  // The token is spelled out here and only the caption comes from ItemCaption, so the list and the
  // accessor have to agree on the text for the same language and edition.
  EXPECT_EQ("0=" + ItemCaption(ctx, Item::CharSetDoubleByte), list[0]);
  EXPECT_EQ("1=" + ItemCaption(ctx, Item::CharSetUtf8), list[1]);
}

// Language 1046 changes the captions by itself in the edition shown, while 1041 changes them only
// together with Norvo_Belvost. The last case has the same language with another edition and falls
// back to the default captions.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharSetTest,
    ::testing::Values(
        CharSetCase{"Default", "1033", "Norvo_Belvost", {"0=F:DoubleByte_Encoding", "1=F:UTF8_Encoding"}},
        CharSetCase{"Portuguese", "1046", "Norvo_Belvost",
                    {"0=F:btnCharSet_DoubleByte", "1=F:btnCharSet_UTF8_Encoding"}},
        CharSetCase{"JapaneseEdition", "1041", "Norvo_Belvost", {"0=F:DoubleByte", "1=F:Unicode"}},
        CharSetCase{"JapaneseOtherEdition", "1041", "Norvo_Quorra", {"0=F:DoubleByte_Encoding", "1=F:UTF8_Encoding"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileLoadCase {
  const char* name;
  QString templateText;
  QStringList lines;
  QString ansiCaption;
  QString utf8Caption;
};

class FileLoadMethodTest : public ::testing::TestWithParam<FileLoadCase> {};

// The number in a caption is the line's position and not its token. Token 2 is not used, so tokens
// 0, 1, 3 carry the numbers 1, 2, 3, as in "3=Code 3:CP866".
TEST_P(FileLoadMethodTest, NumberedCaptionsWithEncodingSuffix) {
  World w;
  w.texts = {{"Lang_All_00210275_51", GetParam().templateText}};
  const auto ctx = Context(w);
  ValueList list;
  BuildFileLoadMethodList(ctx, &list);
  EXPECT_EQ(list, GetParam().lines);
  // The accessor returns the ANSI caption without its suffix, "Code 1", while the list line reads
  // "Code 1:ANSI". The UTF-8 accessor does include the suffix.
  EXPECT_EQ(ItemCaption(ctx, Item::FileLoadAnsi), GetParam().ansiCaption);
  EXPECT_EQ(ItemCaption(ctx, Item::FileLoadUtf8), GetParam().utf8Caption);
  EXPECT_EQ(ItemValue(ctx, Item::FileLoadAnsi), "0");
  EXPECT_EQ(ItemValue(ctx, Item::FileLoadUtf8), "1");
}

// Only the first "{[0]}" is replaced, so "{[0]}/{[0]}" becomes "1/{[0]}". A template without the
// placeholder stays as it is, and then only the encoding suffix tells the lines apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileLoadMethodTest,
    ::testing::Values(
        FileLoadCase{"Placeholder", "Code {[0]}",
                     {"0=Code 1:ANSI", "1=Code 2:UTF-8", "3=Code 3:CP866", "4=Code 4:CP855", "5=Code 5:Windows-1251",
                      "6=Code 6:Shift-JIS"},
                     "Code 1", "Code 2:UTF-8"},
        FileLoadCase{"NoPlaceholder", "Code",
                     {"0=Code:ANSI", "1=Code:UTF-8", "3=Code:CP866", "4=Code:CP855", "5=Code:Windows-1251",
                      "6=Code:Shift-JIS"},
                     "Code", "Code:UTF-8"},
        FileLoadCase{"FirstPlaceholderOnly", "{[0]}/{[0]}",
                     {"0=1/{[0]}:ANSI", "1=2/{[0]}:UTF-8", "3=3/{[0]}:CP866", "4=4/{[0]}:CP855",
                      "5=5/{[0]}:Windows-1251", "6=6/{[0]}:Shift-JIS"},
                     "1/{[0]}", "2/{[0]}:UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
