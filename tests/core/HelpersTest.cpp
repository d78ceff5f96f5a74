#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "support/TestEnv.h"

#include "core/CodePages.h"
#include "core/HexText.h"
#include "core/NumberTexts.h"
#include "core/TextEdits.h"
#include "core/TextFiles.h"
#include "core/TextLists.h"

namespace {

TEST(SplitString, EverySeparatorCutsAndTheRestIsKept) {
  EXPECT_EQ(core::SplitString("a,,b,", ","), QStringList({"a", "", "b", ""}));
  EXPECT_EQ(core::SplitString("", ","), QStringList({""}));
  EXPECT_EQ(core::SplitString("abc", ","), QStringList({"abc"}));
  // A longer separator leaves its rest at the start of the next item.
  EXPECT_EQ(core::SplitString("a::b", "::"), QStringList({"a", ":b"}));
}

// An item is in a list when the list holds it with a comma on each side, as
// the model lists are written (",A2,A2 Pro,"): a part of a longer name, or a
// name at an end without its comma, is not.
TEST(InCommaList, TheItemNeedsACommaOnEachSide) {
  struct Case {
    const char* item;
    const char* list;
    bool in;
  };
  for (const Case& c : {Case{"A2", ",A2,A2 Pro,", true}, Case{"A2 Pro", ",A2,A2 Pro,", true},
                        Case{"A2 P", ",A2,A2 Pro,", false}, Case{"2", ",A2,A2 Pro,", false},
                        Case{"A2", "A2,A3,", false}, Case{"A3", ",A2,A3", false},
                        Case{"A2", ",A2A2,A2,", true},  // found after a longer name that starts with it
                        Case{"a2", ",A2,", false},      // case counts
                        Case{"A2,A3", ",A2,A3,", true}, Case{"", ",A2,,A3,", true}, Case{"", ",A2,", false},
                        Case{"A2", "", false}, Case{"", "", false}, Case{"", ",", false}, Case{"", ",,", true}})
    EXPECT_EQ(core::InCommaList(QString::fromUtf8(c.item), QString::fromUtf8(c.list)), c.in)
        << c.item << " in " << c.list;
}

// A printer's list of 100,000 files splits in one pass over the text; copying
// the rest of the text at every separator took minutes. The bound is far above
// the pass (milliseconds) and far below the copying.
TEST(SplitString, AHundredThousandEntriesSplitInOnePass) {
  QStringList names;
  for (int i = 0; i < 100000; ++i) names << QStringLiteral("FILE%1.BMP").arg(i, 6, 10, QLatin1Char('0'));
  for (const QString& sep : {QStringLiteral(","), QStringLiteral("\r\n")}) {
    const QString text = names.join(sep);
    QElapsedTimer timer;
    timer.start();
    const QStringList parts = core::SplitString(text, sep);
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(parts.size(), names.size());
    EXPECT_EQ(parts.front(), names.front());
    EXPECT_EQ(parts.back(), sep.size() == 1 ? names.back() : u'\n' + names.back());
    EXPECT_LT(ms, 3000);
  }
}

struct CommaCase {
  const char* item;
  const char* list;
  bool in;
};

class InCommaListTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(InCommaListTest, ExactMembership) {
  EXPECT_EQ(core::InCommaList(GetParam().item, GetParam().list), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(Cases, InCommaListTest,
                         ::testing::Values(CommaCase{"A", ",A,B,", true}, CommaCase{"", ",A,,B,", true},
                                           CommaCase{"", ",A,B,", false}, CommaCase{"a", ",A,B,", false},
                                           CommaCase{"A ", ",A,B,", false}, CommaCase{"AB", ",A,B,", false},
                                           CommaCase{"A", "A,B", false}, CommaCase{"B", ",", false}));

TEST(Padding, Cases) {
  EXPECT_EQ(core::PadLeftZeros("123", 5), "00123");
  EXPECT_EQ(core::PadLeftZeros("123456", 5), "123456");
  EXPECT_EQ(core::PadRightTo("ab", 5, "xy"), "abxyxy");
  EXPECT_EQ(core::PadRightTo("ab", 5, ""), "ab");
  EXPECT_EQ(core::TrimNulChars(QString::fromUtf16(u"\0ab\0\0", 5)), "ab");
}

TEST(TextToFloat, IgnoresLocaleAndStopsAtBadCharacter) {
  EXPECT_DOUBLE_EQ(core::TextToFloat("12.5"), 12.5);
  EXPECT_DOUBLE_EQ(core::TextToFloat("3.25mm"), 3.25);
  EXPECT_DOUBLE_EQ(core::TextToFloat("-1.5"), -1.5);
  EXPECT_DOUBLE_EQ(core::TextToFloat("x"), 0.0);
}

TEST(FormatThousands, GroupsDigitsOrExplains) {
  QString err, result;
  core::FormatThousands("1234567", err, result);
  EXPECT_TRUE(err.isEmpty());
  EXPECT_EQ(result, "1,234,567");
  core::FormatThousands("12ab", err, result);
  EXPECT_TRUE(result.isEmpty());
  EXPECT_TRUE(err.contains("ERRNO:20210507_182601"));
  EXPECT_TRUE(err.contains("ERRNO:20210507_182602"));
  const QLocale before;
  QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));
  core::FormatThousands("1234567", err, result);
  QLocale::setDefault(before);
  EXPECT_EQ(result, QStringLiteral("1\u066C234\u066C567")) << "the locale's separator, the digits 0-9";
}

TEST(ComboItems, FindByTextAndByValue) {
  const QStringList items{"Alpha", "beta", "x:  9600 :baud", "no colon 9600", "y:19200"};
  EXPECT_EQ(core::FindItemByText(items, "BETA"), 1);
  EXPECT_EQ(core::FindItemByText(items, "gamma"), -1);
  EXPECT_EQ(core::FindItemByValue(items, "9600"), 2);
  EXPECT_EQ(core::FindItemByValue(items, "19200"), 4) << "no second colon: the rest counts";
  EXPECT_EQ(core::FindItemByValue(items, "missing"), -1);
}

TEST(TextBuffers, BytesUpToTheFirstBlank) {
  EXPECT_EQ(core::BytesToTextUntilBlank(QByteArray("AB C")), "AB");
}

TEST(HexTexts, Forms) {
  const QByteArray b("\x01\xAB", 2);
  EXPECT_EQ(core::BytesToHexSpaced(b), "01 AB");
  EXPECT_EQ(core::BytesToHexSpacedT(b), "01 AB ");
  EXPECT_EQ(core::BytesToHexSpacedN(b, 1), "01 ");
  EXPECT_EQ(core::ByteToHex2(10), "0A");
  EXPECT_EQ(core::ByteToHex2(0x1FF), "1FF");
}

TEST(TextFiles, WriteAndEnsure) {
  testenv::TestEnv env;
  const QString path = env.Root() + "list.txt";
  ASSERT_TRUE(core::WriteTextFile(path, "Alpha\r\nBeta"));
  EXPECT_EQ(testenv::TestEnv::ReadFile(path), QByteArray("Alpha\r\nBeta\r\n")) << "the text ends with a line break";
  EXPECT_TRUE(core::EnsureFileExists(env.Root() + "empty.txt"));
}

}  // namespace
