// The console's texts and numbers: golden bytes of every encoding, the
// hexadecimal the user types, the page conversions and loaded files, and the
// numbers checked and clamped when they are used.
#include <gtest/gtest.h>

#include <vector>

#include "core/CurrentLanguage.h"
#include "platform/Dialogs.h"
#include "service/ConsoleRepeat.h"
#include "service/ConsoleSettings.h"
#include "service/ConsoleText.h"

namespace {

using namespace service;

// One row holds a text and its bytes, so the same pair checks encoding and decoding. The item
// number goes through EncodingOfItem, which also has to cope with numbers that match no item, such
// as -1.
struct EncodingCase {
  int item;
  const char16_t* text;
  const char* bytes;  // hex
};

class EncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingTest, TextGoesOutInTheChosenEncodingAndComesBack) {
  const EncodingCase& c = GetParam();
  const ConsoleEncoding encoding = EncodingOfItem(c.item);
  const QString text = QString::fromUtf16(c.text);
  EXPECT_EQ(ConsoleSendBytes(text, false, encoding), QByteArray::fromHex(c.bytes));
  EXPECT_EQ(DecodeConsoleBytes(QByteArray::fromHex(c.bytes), encoding), text);
  // The page's hexadecimal is upper case with one blank between bytes and none at the end, so
  // "41E90D0A" is expected as "41 E9 0D 0A".
  EXPECT_EQ(ConvertPageText(text, true, encoding),
            QString::fromLatin1(QByteArray::fromHex(c.bytes).toHex(' ').toUpper()));
  // The hexadecimal just produced is fed back with the flag off and must give the starting text,
  // so the two directions of ConvertPageText have to agree on format as well as encoding.
  EXPECT_EQ(ConvertPageText(*ConvertPageText(text, true, encoding), false, encoding), text);
}

// The same letters recur on purpose: "Жя" gives different bytes for items 2, 3 and 4, so swapping
// two of them fails. Items 6 and -1 lie outside 0 to 5 and give 41E9 for "Aé", the bytes item 0
// gives for those letters. In item 5 the second byte, 65, is also the ASCII letter e, so decoding
// must take the pair 83 65 together.
INSTANTIATE_TEST_SUITE_P(Items, EncodingTest,
                         ::testing::Values(EncodingCase{0, u"Aé\r\n", "41E90D0A"}, EncodingCase{1, u"Aé", "41C3A9"},
                                           EncodingCase{2, u"Жя", "86EF"}, EncodingCase{3, u"Жя", "EADE"},
                                           EncodingCase{4, u"Жя", "C6FF"}, EncodingCase{5, u"テ", "8365"},
                                           EncodingCase{6, u"Aé", "41E9"}, EncodingCase{-1, u"Aé", "41E9"}));

struct HexCase {
  const char* name;
  const char* text;
  // No value means the input is refused, while an empty array means valid input with nothing to
  // send.
  std::optional<QByteArray> bytes;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name instead of
// a dump of its raw bytes.
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.name; }

class HexInputTest : public ::testing::TestWithParam<HexCase> {};

// The bytes alone: the console page tells a refusal (its window tests see the box).
TEST_P(HexInputTest, PiecesBecomeBytesAndABadPieceSendsNothing) {
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scoped(dialogs);
  // Hexadecimal input must give the same bytes whichever encoding is chosen, so each row runs
  // through items 0 to 5.
  for (int item = 0; item <= 5; ++item) {
    EXPECT_EQ(ConsoleSendBytes(QLatin1String(GetParam().text), true, EncodingOfItem(item)), GetParam().bytes);
  }
  EXPECT_TRUE(dialogs.Requests().empty());
}

// A blank, a comma, a line break and a 0x prefix are all accepted, and a trailing line break adds
// no extra byte. "100" is 0x100, of which the low eight bits, 00, remain. In "1b 4g" the good
// first piece is dropped along with the bad one.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexInputTest,
    ::testing::Values(HexCase{"Blanks", "1B 40", QByteArray::fromHex("1B40")},
                      HexCase{"PrefixedAndCommas", "0x1B,0x40\r\n", QByteArray::fromHex("1B40")},
                      HexCase{"LineBreak", "1b\r\n40", QByteArray::fromHex("1B40")},
                      HexCase{"LowEightBits", "100", QByteArray::fromHex("00")},
                      HexCase{"Empty", "", QByteArray()}, HexCase{"BadPiece", "1b 4g", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageText, LineBreaksGoOutAsCrLfAndComeBackAsTheEditHasThem) {
  // The input mixes both kinds of line break: the lone \n gains a \r, and the existing \r\n must
  // not become \r\r\n.
  EXPECT_EQ(PageTextWithCrLf(QStringLiteral("a\nb\r\nc")), QStringLiteral("a\r\nb\r\nc"));
  EXPECT_EQ(PageTextForEdit(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

TEST(LoadedFile, HexadecimalOrDecodedText) {
  EXPECT_EQ(LoadedPageText("ABC", true, ConsoleEncoding::Ansi), QStringLiteral("41 42 43"));
  EXPECT_EQ(LoadedPageText(QByteArray::fromHex("D0AF"), false, EncodingOfItem(1)), QStringLiteral("Я"));
  EXPECT_EQ(LoadedPageText(QByteArray::fromHex("DF"), false, EncodingOfItem(4)), QStringLiteral("Я"));
  // Reply text ends with a blank after its last byte, unlike the loaded file's "41 42 43" above.
  EXPECT_EQ(ReplyHexText(QByteArray("AB")), QStringLiteral("41 42 "));
}

struct NumberCase {
  const char* name;
  // A plain function pointer lets the length, interval and limit readers share one test body.
  ConsoleNumber (*read)(const core::CurrentLanguage&, const QString&);
  const char* typed;
  std::optional<int> value;
  const char* shown;
  bool refused;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, CheckedAndClampedWhenUsed) {
  const NumberCase& c = GetParam();
  const ConsoleNumber number = c.read(core::Language(), QLatin1String(c.typed));
  EXPECT_EQ(number.value, c.value);
  EXPECT_EQ(number.text, QLatin1String(c.shown));
  // The refusal text decides, not the missing value: an empty cycle limit has no value either, yet
  // it is accepted.
  EXPECT_EQ(!number.refusal.isEmpty(), c.refused);
  if (c.refused) {
    EXPECT_TRUE(number.refusal.contains(QLatin1String(c.typed)));
  }
}

// A clamped number also rewrites the shown text: length 300 becomes 256 in both. Refused input
// stays as typed. Blank input differs by reader: an empty length is refused, a blank interval
// becomes 100 and an empty limit means none. 99999999999 does not fit a 32-bit int, so it is
// refused rather than clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTest,
    ::testing::Values(NumberCase{"LengthZero", ReadLengthOf, "0", 1, "1", false},
                      NumberCase{"LengthAbove", ReadLengthOf, "300", 256, "256", false},
                      NumberCase{"LengthInRange", ReadLengthOf, "64", 64, "64", false},
                      NumberCase{"LengthNegative", ReadLengthOf, "-5", 1, "1", false},
                      NumberCase{"LengthText", ReadLengthOf, "ten", std::nullopt, "ten", true},
                      NumberCase{"LengthEmpty", ReadLengthOf, "", std::nullopt, "", true},
                      NumberCase{"IntervalBlank", RepeatIntervalOf, " ", 100, "100", false},
                      NumberCase{"IntervalShort", RepeatIntervalOf, "50", 100, "100", false},
                      NumberCase{"IntervalKept", RepeatIntervalOf, "2000", 2000, "2000", false},
                      NumberCase{"IntervalHuge", RepeatIntervalOf, "99999999999", std::nullopt, "99999999999", true},
                      NumberCase{"LimitEmpty", CycleLimitOf, "", std::nullopt, "", false},
                      NumberCase{"LimitThree", CycleLimitOf, "3", 3, "3", false},
                      NumberCase{"LimitText", CycleLimitOf, "3x", std::nullopt, "3x", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntervalKeys, DigitsAndEditingKeysOnly) {
  // The codes 8, 13 and 127 are Backspace, carriage return and Delete.
  for (char16_t key : {u'0', u'9', char16_t(8), char16_t(13), char16_t(127)}) EXPECT_TRUE(IsIntervalKey(QChar(key)));
  // The last key is an Arabic-Indic digit, which Unicode counts as a digit, so the check has to be
  // limited to 0 to 9.
  for (char16_t key : {u'-', u'a', u' ', u'.', u'٣'}) EXPECT_FALSE(IsIntervalKey(QChar(key)));
}

struct RepeatCase {
  const char* name;
  std::optional<int> limit;
  std::vector<bool> writes;  // each tick's write reached the port
  // One verdict per entry in writes, in the same order.
  std::vector<RepeatNext> next;
  int cycles;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTest, WrittenTicksCountAndTheLimitStops) {
  const RepeatCase& c = GetParam();
  RepeatCycle cycle(c.limit);
  std::vector<RepeatNext> next;
  for (bool written : c.writes) next.push_back(cycle.AfterWrite(written));
  EXPECT_EQ(next, c.next);
  EXPECT_EQ(cycle.Cycles(), c.cycles);
}

constexpr RepeatNext kGo = RepeatNext::Continue;
constexpr RepeatNext kStop = RepeatNext::Stop;
constexpr RepeatNext kPause = RepeatNext::PauseAndRetry;

// In FailureNotCounted the count runs 1, 1, 2, 3, so the stop comes at the fourth tick. With limit
// 0 the first written tick is still counted before the limit is compared, which gives Stop with
// one cycle done.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTest,
    ::testing::Values(RepeatCase{"LimitThree", 3, {true, true, true}, {kGo, kGo, kStop}, 3},
                      RepeatCase{"FailureNotCounted", 3, {true, false, true, true}, {kGo, kPause, kGo, kStop}, 3},
                      RepeatCase{"NoLimit", std::nullopt, {true, true, false}, {kGo, kGo, kPause}, 2},
                      RepeatCase{"LimitZeroStopsAtTheFirst", 0, {true}, {kStop}, 1},
                      RepeatCase{"OnlyFailures", 1, {false, false}, {kPause, kPause}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Failed reopens have their own counter, so they do not move the cycle count that the limit is
// compared with.
TEST(RepeatCycle, FailedReopensAreCountedApart) {
  RepeatCycle cycle;
  cycle.ReopenFailed();
  cycle.ReopenFailed();
  EXPECT_EQ(cycle.ReopenFailures(), 2);
  EXPECT_EQ(cycle.Cycles(), 0);
}

TEST(CycleCaption, CaptionTwoBlanksCountAndTimes) {
  // Two blanks separate the label from the count, but none is added after it: the blank before
  // "times" comes from the passed text.
  EXPECT_EQ(CycleCaption(QStringLiteral("Repeat"), 3, QStringLiteral(" times")), QStringLiteral("Repeat  3 times"));
}

}  // namespace
