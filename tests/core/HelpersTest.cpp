#include <gtest/gtest.h>

#include "core/mdlFunction.h"
#include "support/TestEnv.h"

namespace {

TEST(SplitString, EverySeparatorCutsAndTheRestIsKept) {
  EXPECT_EQ(SplitString("a,,b,", ","), QStringList({"a", "", "b", ""}));
  EXPECT_EQ(SplitString("", ","), QStringList({""}));
  EXPECT_EQ(SplitString("abc", ","), QStringList({"abc"}));
  // A longer separator leaves its rest at the start of the next item.
  EXPECT_EQ(SplitString("a::b", "::"), QStringList({"a", ":b"}));
  EXPECT_EQ(JoinStrings({"a", "", "b"}, ","), "a,,b");
  EXPECT_EQ(JoinStrings({}, ","), "");
}

struct CommaCase {
  const char* item;
  const char* list;
  bool in;
};

class InCommaListTest : public ::testing::TestWithParam<CommaCase> {};

TEST_P(InCommaListTest, ExactMembership) {
  EXPECT_EQ(InCommaList(GetParam().item, GetParam().list), GetParam().in);
}

INSTANTIATE_TEST_SUITE_P(Cases, InCommaListTest,
                         ::testing::Values(CommaCase{"A", ",A,B,", true}, CommaCase{"", ",A,,B,", true},
                                           CommaCase{"", ",A,B,", false}, CommaCase{"a", ",A,B,", false},
                                           CommaCase{"A ", ",A,B,", false}, CommaCase{"AB", ",A,B,", false},
                                           CommaCase{"A", "A,B", false}, CommaCase{"B", ",", false}));

TEST(Padding, Cases) {
  EXPECT_EQ(PadLeftZeros("123", 5), "00123");
  EXPECT_EQ(PadLeftZeros("123456", 5), "123456");
  EXPECT_EQ(PadRightTo("ab", 5, "xy"), "abxyxy");
  EXPECT_EQ(PadRightTo("ab", 5, ""), "ab");
  EXPECT_EQ(TrimNulChars(QString::fromUtf16(u"\0ab\0\0", 5)), "ab");
  EXPECT_EQ(StripLineBreaks("a\r\nb\nc"), "abc");
}

TEST(TextToFloat, IgnoresLocaleAndStopsAtBadCharacter) {
  EXPECT_DOUBLE_EQ(TextToFloat("12.5"), 12.5);
  EXPECT_DOUBLE_EQ(TextToFloat("3.25mm"), 3.25);
  EXPECT_DOUBLE_EQ(TextToFloat("-1.5"), -1.5);
  EXPECT_DOUBLE_EQ(TextToFloat("x"), 0.0);
}

TEST(FormatThousands, GroupsDigitsOrExplains) {
  QString err, result;
  FormatThousands("1234567", err, result);
  EXPECT_TRUE(err.isEmpty());
  EXPECT_EQ(result, "1,234,567");
  FormatThousands("12ab", err, result);
  EXPECT_TRUE(result.isEmpty());
  EXPECT_TRUE(err.contains("ERRNO:20210507_182601"));
  EXPECT_TRUE(err.contains("ERRNO:20210507_182602"));
}

TEST(Keys, AsciiKeyRange) {
  EXPECT_TRUE(IsAsciiKey(QChar(127)));
  EXPECT_TRUE(IsAsciiKey(QChar(8)));
  EXPECT_TRUE(IsAsciiKey(QChar(32)));
  EXPECT_FALSE(IsAsciiKey(QChar(31)));
  EXPECT_FALSE(IsAsciiKey(QChar(128)));
}

TEST(ComboItems, FindByTextAndByValue) {
  const QStringList items{"Alpha", "beta", "x:  9600 :baud", "no colon 9600", "y:19200"};
  EXPECT_EQ(FindItemByText(items, "BETA"), 1);
  EXPECT_EQ(FindItemByText(items, "gamma"), -1);
  EXPECT_EQ(FindItemByValue(items, "9600"), 2);
  EXPECT_EQ(FindItemByValue(items, "19200"), 4) << "no second colon: the rest counts";
  EXPECT_EQ(FindItemByValue(items, "missing"), -1);
}

TEST(TextBuffers, AnsiBufferFitsExactlyWithoutTerminator) {
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_TRUE(TextToAnsiBuffer("abcd", buf, 3));
  EXPECT_EQ(QByteArray(buf, 4), "abcd");
  EXPECT_FALSE(TextToAnsiBuffer("abcde", buf, 3));
  EXPECT_EQ(QByteArray(buf, 4), "abcd") << "unchanged when too long";
  EXPECT_TRUE(TextToAnsiBuffer("a", buf, 3));
  EXPECT_EQ(QByteArray(buf, 4), QByteArray("a\0\0\0", 4));
  EXPECT_EQ(BytesToTextUntilBlank(QByteArray("AB C")), "AB");
  QByteArray low;
  EXPECT_TRUE(TextToByteBuf(QString::fromUtf16(u"A\u0142"), low));
  EXPECT_EQ(low, QByteArray("A\x42"));
  EXPECT_FALSE(TextToByteBuf("", low));
}

TEST(HexTexts, Forms) {
  const QByteArray b("\x01\xAB", 2);
  EXPECT_EQ(BytesToHexSpaced(b), "01 AB");
  EXPECT_EQ(BytesToHexSpacedT(b), "01 AB ");
  EXPECT_EQ(BytesToHexSpacedN(b, 1), "01 ");
  EXPECT_EQ(BytesToHexN(b, 2), "01AB");
  EXPECT_EQ(CharsToHexSpaced("AB"), "41 42 ");
  EXPECT_EQ(ByteToHex2(10), "0A");
  EXPECT_EQ(ByteToHex2(0x1FF), "1FF");
  bool ok = false;
  EXPECT_EQ(HexToIntPrefixed("0x1F", &ok), 31);
  EXPECT_TRUE(ok);
  HexToIntPrefixed("zz", &ok);
  EXPECT_FALSE(ok);
}

TEST(TextFiles, LoadWriteAppendIfMissing) {
  testenv::TestEnv env;
  const QString path = env.Root() + "list.txt";
  EXPECT_TRUE(LoadTextFileLines(path).isEmpty());
  ASSERT_TRUE(AppendLineIfMissing(path, "Alpha"));
  ASSERT_TRUE(AppendLineIfMissing(path, "ALPHA"));
  ASSERT_TRUE(AppendLineIfMissing(path, "Beta"));
  EXPECT_EQ(LoadTextFileLines(path), QStringList({"Alpha", "Beta"}));
  EXPECT_TRUE(EnsureFileExists(env.Root() + "empty.txt"));
  QByteArray bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "Alpha\r\nBeta\r\n");
}

TEST(IniHelpers, HasKeyIsCaseSensitive) {
  testenv::TestEnv env;
  const QString path = testenv::TestEnv::WriteFile(env.Root() + "a.ini", "[S]\r\nKey=1\r\n");
  EXPECT_TRUE(IniHasKey(path, "s", "Key"));
  EXPECT_FALSE(IniHasKey(path, "S", "key"));
  EXPECT_EQ(IniReadString(path, "S", "KEY"), "1");
  ASSERT_TRUE(AppIniWriteString("Prog.ini", "A", "b", "c"));
  EXPECT_EQ(IniReadString(env.ProgramDir() + "Prog.ini", "A", "b"), "c");
}

TEST(Identifiers, GuidAndTimeSerial) {
  const QString guid = NewGuidHex32();
  EXPECT_EQ(guid.size(), 32);
  EXPECT_EQ(guid, guid.toUpper());
  EXPECT_FALSE(guid.contains('-'));
  EXPECT_NE(NewTimeSerial(), 0);
}

}  // namespace
