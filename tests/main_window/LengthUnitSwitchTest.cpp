// The switch of the five length edits between millimetres and inches: all or
// none, one decimal separator whatever the locale.
#include <gtest/gtest.h>

#include <QLocale>

#include "main_window/LengthUnitSwitch.h"

namespace {

using namespace mainwindow;

// Feeds ConvertLengthTexts rows of five edit texts and a target unit, without any window, and
// compares the result with expected texts. One table holds inputs that convert; the other holds
// inputs where a single bad text must leave all five as they were and be reported by its index.
// This helper builds such a row in the fixed order of the edits, the row offset last, and that
// position matters because the last text is read by looser rules than the other four. The closing
// tests cover the default locale and the unit names.
LengthTexts Texts(const char* a, const char* b, const char* c, const char* d, const char* e) {
  return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d),
          QString::fromLatin1(e)};
}

struct SwitchCase {
  // Becomes the last part of the test's name, so it must be unique in its table and made of
  // letters and digits.
  const char* name;
  // The unit to convert into; the input texts are taken to be in the other one.
  LengthUnitKind to;
  LengthTexts in;
  LengthTexts out;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ConvertsEveryEdit : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ConvertsEveryEdit, AsTheUnitRulesSay) {
  const SwitchCase& c = GetParam();
  const LengthConversion result = ConvertLengthTexts(c.in, c.to);
  // On failure the index tells which of the five texts was refused.
  EXPECT_TRUE(result.Ok()) << result.failedIndex;
  EXPECT_EQ(result.texts, c.out);
}

// Inches get two decimals and millimetres none: 104 / 25.4 = 4.094 gives "4.09", and 4.09 * 25.4 =
// 103.886 gives "104" again. The way back is not always exact for the row offset, since 2.5 mm
// becomes "0.10", which is 2.54 mm and rounds to 3. A result that rounds to zero loses its sign:
// -0.1 mm is -0.0039 inch, written "0.00".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertsEveryEdit,
    ::testing::Values(SwitchCase{"HundredMillimetres", LengthUnitKind::Inch, Texts("100", "", "", "", ""),
                                 Texts("3.94", "", "", "", "")},
                      SwitchCase{"BackToHundred", LengthUnitKind::Millimetre, Texts("3.94", "", "", "", ""),
                                 Texts("100", "", "", "", "")},
                      SwitchCase{"RowOffsetIsDecimal", LengthUnitKind::Inch, Texts("", "", "", "", "2.5"),
                                 Texts("", "", "", "", "0.10")},
                      SwitchCase{"AllFive", LengthUnitKind::Inch, Texts("254", "104", "50", "-5", "0"),
                                 Texts("10.00", "4.09", "1.97", "-0.20", "0.00")},
                      SwitchCase{"AllFiveBack", LengthUnitKind::Millimetre,
                                 Texts("10.00", "4.09", "1.97", "-0.20", "0.00"), Texts("254", "104", "50", "-5", "0")},
                      SwitchCase{"EmptyStaysEmpty", LengthUnitKind::Millimetre, Texts("", "", "", "", ""),
                                 Texts("", "", "", "", "")},
                      // 0.127 mm is 0.005 inch: the half goes up, as the text reads, whatever its binary neighbour.
                      SwitchCase{"HalfAwayFromZero", LengthUnitKind::Inch, Texts("", "", "", "", "0.127"),
                                 Texts("", "", "", "", "0.01")},
                      SwitchCase{"NegativeHalf", LengthUnitKind::Inch, Texts("", "", "", "", "-0.127"),
                                 Texts("", "", "", "", "-0.01")},
                      SwitchCase{"NoNegativeZero", LengthUnitKind::Inch, Texts("", "", "", "", "-0.1"),
                                 Texts("", "", "", "", "0.00")},
                      SwitchCase{"InchesRoundToWholeMillimetres", LengthUnitKind::Millimetre,
                                 Texts("1.25", "0.25", ".5", "+2", "1."), Texts("32", "6", "13", "51", "25")},
                      // The row offset is read up to its first stray character, as the page's edits are.
                      SwitchCase{"RowOffsetStopsAtAStrayCharacter", LengthUnitKind::Inch,
                                 Texts("", "", "", "", "2.5mm"), Texts("", "", "", "", "0.10")},
                      SwitchCase{"BlanksAroundAreRead", LengthUnitKind::Inch, Texts(" 100 ", "", "", "", ""),
                                 Texts("3.94", "", "", "", "")}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

struct FailCase {
  const char* name;
  LengthUnitKind to;
  LengthTexts in;
  // Counts from zero, so 4 is the row offset.
  int failedIndex;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class ConvertsNothing : public ::testing::TestWithParam<FailCase> {};

TEST_P(ConvertsNothing, WhenOneTextIsNoNumberAndNamesIt) {
  const FailCase& c = GetParam();
  const LengthConversion result = ConvertLengthTexts(c.in, c.to);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.failedIndex, c.failedIndex);
  EXPECT_EQ(result.texts, c.in) << "no edit changes, not even those before the bad one";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertsNothing,
    ::testing::Values(
        FailCase{"LettersInTheFirst", LengthUnitKind::Inch, Texts("12a", "100", "", "", ""), 0},
        FailCase{"DecimalMillimetresWhereWholeOnesBelong", LengthUnitKind::Inch, Texts("100", "", "", "2.5", ""), 3},
        FailCase{"CommaAsDecimalSeparator", LengthUnitKind::Millimetre, Texts("3.94", "3,94", "", "", ""), 1},
        FailCase{"TwoDots", LengthUnitKind::Millimetre, Texts("", "", "1.2.3", "", ""), 2},
        FailCase{"OnlyASign", LengthUnitKind::Millimetre, Texts("", "", "", "", "-"), 4},
        FailCase{"Exponent", LengthUnitKind::Millimetre, Texts("1e2", "", "", "", ""), 0},
        FailCase{"NotANumber", LengthUnitKind::Millimetre, Texts("nan", "", "", "", ""), 0},
        FailCase{"BlankOnly", LengthUnitKind::Inch, Texts(" ", "", "", "", ""), 0}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

// A locale with a decimal comma changes nothing: the pages always show a dot.
TEST(LengthUnitSwitch, TheLocaleDoesNotChooseTheDecimalSeparator) {
  // A default-constructed QLocale is a copy of the current default, kept here to be put back.
  const QLocale saved;
  // German writes 3.94 as "3,94", so a conversion that followed the default locale would show up
  // in either direction.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const LengthConversion toInch = ConvertLengthTexts(Texts("100", "", "", "", "2.5"), LengthUnitKind::Inch);
  const LengthConversion toMm = ConvertLengthTexts(Texts("3.94", "", "", "", ""), LengthUnitKind::Millimetre);
  // The default locale belongs to the whole process, so it is restored before the checks and later
  // tests do not inherit the German one.
  QLocale::setDefault(saved);
  EXPECT_EQ(toInch.texts, Texts("3.94", "", "", "", "0.10"));
  EXPECT_EQ(toMm.texts, Texts("100", "", "", "", ""));
}

// The spelling is compared exactly, capital letter included: "Inch" is the unit's name, whereas
// the labels on the pages show "inch".
TEST(LengthUnitSwitch, UnitNamesOfThePagesAndFiles) {
  EXPECT_EQ(LengthUnitName(LengthUnitKind::Millimetre), QStringLiteral("mm"));
  EXPECT_EQ(LengthUnitName(LengthUnitKind::Inch), QStringLiteral("Inch"));
}

}  // namespace
