// Versions, address coding, replacing and byte packing.
#include <gtest/gtest.h>

#include <utility>

#include "core/TextEdits.h"
#include "core/UrlCoding.h"
#include "core/Versions.h"

namespace {

// The result is the sign of a against b: 1 when a is newer, -1 when it is older, 0 when they are
// equal.
struct VersionCase {
  const char* a;
  const char* b;
  int result;
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTest, ComparesNumericallyPaddingAtTheEnd) {
  EXPECT_EQ(core::CompareVersions(GetParam().a, GetParam().b), GetParam().result);
  // The swapped call must give the opposite sign, so a row covers both directions and needs no
  // mirrored twin.
  EXPECT_EQ(core::CompareVersions(GetParam().b, GetParam().a), -GetParam().result);
}

// The shorter version is padded with zeros, so 1.0 equals 1.0.0. A part that is no number counts
// as 0 (1.a equals 1.0), while an empty part is dropped: 1..2 is read as 1.2, not as 1.0.2. In the
// long parts a leading zero adds nothing, and a difference in an earlier part decides first.
INSTANTIATE_TEST_SUITE_P(Cases, CompareVersionsTest,
                         ::testing::Values(VersionCase{"1.2.10", "1.2.9", 1}, VersionCase{"2.0", "1.0.5", 1},
                                           VersionCase{"1.0", "1.0.0", 0}, VersionCase{"", "", 0},
                                           VersionCase{"1.a", "1.0", 0}, VersionCase{"1..2", "1.2", 0},
                                           VersionCase{"10", "9.9.9", 1},
                                           // A part past the 64-bit range is still the larger number.
                                           VersionCase{"1.99999999999999999999", "1.5", 1},
                                           VersionCase{"1.99999999999999999999", "1.099999999999999999999", 0},
                                           VersionCase{"2.99999999999999999999", "2.100000000000000000000", -1}));

// Version texts as printers and the firmware service report them.
class CompareVersionTextsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionTextsTest, ComparesTheNumbersTheTextsCarry) {
  EXPECT_EQ(core::CompareVersionTexts(GetParam().a, GetParam().b), GetParam().result);
  EXPECT_EQ(core::CompareVersionTexts(GetParam().b, GetParam().a), -GetParam().result);
}

// The number is picked out of the text before comparing, so "BRE V20.7.04" equals "20.7.4". With
// two V numbers the first counts: "SIM-K FW V20.2.0 V10" is read as 20.2.0 and beats 20.1.8, which
// 10 would not. A text without a number ranks below one that has a number and equals another
// without. The last part of the final row is 2 to the power 64, one more than an unsigned 64-bit
// integer can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareVersionTextsTest,
    ::testing::Values(VersionCase{"1.00.10", "1.00.9", 1},  // as text "1.00.1" < "1.00.9"
                      VersionCase{"1.00.48", "1.00.47", 1}, VersionCase{"1.00.48", "1.00.48", 0},
                      VersionCase{"V1.10.0", "V1.2.0", 1}, VersionCase{"1.00.48", "1.00.5", 1},
                      VersionCase{"BRE V20.7.04", "20.7.4", 0}, VersionCase{"SIM-K FW V20.2.0 V10", "V20.1.8", 1},
                      VersionCase{"T1.20.3", "1.20.3", 0}, VersionCase{"K2.00.1", "K1.08.2", 1},
                      VersionCase{"2.0", "1.9.9", 1}, VersionCase{"1.0.", "1.0", 0},
                      VersionCase{"1.00.48", "unknown", 1}, VersionCase{"", "1.0", -1},
                      VersionCase{"", "none", 0}, VersionCase{"V1.0.5", "V1.0.18446744073709551616", -1}));

struct VersionNumberCase {
  const char* text;
  const char* number;
};

class VersionNumberTest : public ::testing::TestWithParam<VersionNumberCase> {};

TEST_P(VersionNumberTest, TakesTheNumberAfterVElseTheFirstDigits) {
  EXPECT_EQ(core::VersionNumber(GetParam().text), QString::fromLatin1(GetParam().number));
}

// A number after V wins over digits that come earlier: "SIM-T2 FW V1.0" gives 1.0, not 2. Without
// such a V the first digits are taken, up to a character that is neither digit nor dot, so
// "7.1-rc" gives 7.1. Zeros are kept as written (10.5.04), and a dot at the end is cut off.
INSTANTIATE_TEST_SUITE_P(Cases, VersionNumberTest,
                         ::testing::Values(VersionNumberCase{"ARV V10.5.04", "10.5.04"},
                                           VersionNumberCase{"T1.20.3", "1.20.3"},
                                           VersionNumberCase{"SIM-T2 FW V1.0", "1.0"},
                                           VersionNumberCase{"build 7.1-rc", "7.1"},
                                           VersionNumberCase{"1.2.", "1.2"}, VersionNumberCase{"none", ""}));

struct ExtractCase {
  const char* text;
  const char* version;
};

class ExtractVersionTest : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractVersionTest, FindsTheNumberAfterV) {
  EXPECT_EQ(core::ExtractVersion(GetParam().text), QString::fromLatin1(GetParam().version));
}

// Unlike VersionNumber, this needs a V in either case and does not fall back on other digits. A V
// without a number behind it is passed over: in "Vx v3.1." the second one supplies 3.1. Leading,
// doubled and trailing dots are removed, so "V2..5x" gives 2.5.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractVersionTest,
                         ::testing::Values(ExtractCase{"FW V1.2.3 build", "1.2.3"}, ExtractCase{"FW:V2..5x", "2.5"},
                                           ExtractCase{"V.7", "7"}, ExtractCase{"V", ""},
                                           ExtractCase{"no version", ""}, ExtractCase{"Vx v3.1.", "3.1"},
                                           ExtractCase{"model V10", "10"}));

TEST(UrlCoding, EncodesLikeAFormAndRoundTrips) {
  QString err, out;
  ASSERT_TRUE(core::UrlEncodeUtf8("a b*@._-$!'()/é", err, out));
  // A space becomes a plus sign, and é becomes two escapes because its UTF-8 form is the two bytes
  // C3 A9.
  EXPECT_EQ(out, "a+b*@._-$!'()%2F%C3%A9");
  QString back;
  ASSERT_TRUE(core::UrlDecodeUtf8(out, err, back));
  EXPECT_EQ(back, "a b*@._-$!'()/é");
  // G is not a hex digit, so decoding fails. The output then holds the undecoded input, not the
  // result left over from the call before.
  EXPECT_FALSE(core::UrlDecodeUtf8("bad%G1", err, back));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_EQ(back, "bad%G1");
}

TEST(Replace, FirstOnlyAndFlags) {
  EXPECT_EQ(core::ReplaceFirst("{0} and {0}", "{0}", "x"), "x and {0}");
  // The fourth argument asks for all matches and the fifth for ignoring case. With case respected,
  // "a" leaves the capital in the middle alone, and "A" hits nothing but that capital.
  EXPECT_EQ(core::ReplaceText("aAa", "a", "b", true, true), "bbb");
  EXPECT_EQ(core::ReplaceText("aAa", "a", "b", true, false), "bAb");
  EXPECT_EQ(core::ReplaceText("aAa", "A", "b", false, false), "aba");
}

// A stored name keeps its length and its code-page bytes: a letter without a
// Latin-1 capital stays as it is, where Unicode would make "ß" two letters and
// "µ" a Greek one.
TEST(NameUpper, CapitalizesLetterByLetterWithinLatin1) {
  // é has its capital É within Latin-1, but the capital of ÿ is U+0178, outside it, so ÿ stays.
  for (const auto& [name, upper] : {std::pair{"logo.png", "LOGO.PNG"}, {"straße.png", "STRAßE.PNG"},
                                    {"µlogo.png", "µLOGO.PNG"}, {"café ÿ", "CAFÉ ÿ"}})
    EXPECT_EQ(core::NameUpper(QString::fromUtf8(name)), QString::fromUtf8(upper)) << name;
}

}  // namespace
