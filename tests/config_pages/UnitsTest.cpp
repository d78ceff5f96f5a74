// Lengths between dots and the display unit, the density range of each
// command language, and the print speeds a model is offered.
#include "ConfigWorld.h"
#include "catalog/ModelProfile.h"
#include "catalog/SelectedModel.h"
#include "config_pages/Units.h"
#include "core/AppContext.h"

namespace {

using namespace catalog;

using config::LengthFormat;

// The catalog is loaded before each test because the density and speed tests look models up by
// name in it. The length tests need only a LengthFormat built from their own row, and share the
// fixture for the sake of one setup.
class UnitsTest : public ConfigWorld {
 protected:
  void SetUp() override { LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini")); }
};

// Selects the function a row is run through. The two dots-to-unit conversions are kept apart
// because they treat some inputs differently: at 600 dpi "11.8" is accepted by PrePaper and
// refused by DotsToUnit.
enum class Conv { DotsToUnit, PrePaper, UnitToDots };

struct LengthCase {
  const char* name;
  Conv conv;
  const char* dpi;
  const char* unit;
  const char* input;
  const char* expected;  // nullptr: the input is not a number
};

class LengthTest : public UnitsTest, public ::testing::WithParamInterface<LengthCase> {};

// Checks the return value and the output together. A refused input must return false and leave the
// output as it was, while an empty input returns true and also leaves it, which is why that row
// expects "kept".
TEST_P(LengthTest, ConvertsAsTheRulesSay) {
  const LengthCase& c = GetParam();
  // The last member is false so that the conversion takes place; with true the text passes through
  // as it is, which a separate test below covers.
  const LengthFormat format{QString::fromLatin1(c.dpi), QString::fromLatin1(c.unit), false};
  // A text that no conversion yields, so an output that was never assigned can be told from one
  // that was.
  QString out = QStringLiteral("kept");
  bool ok = false;
  switch (c.conv) {
    // The expected values fit 8 dots per mm at 203 dpi, cut toward zero: 100 / 8 = 12.5 gives 12
    // and -20 / 8 = -2.5 gives -2. At 300 dpi they fit 11.8 with rounding: 65 / 11.8 = 5.51 gives
    // 6. Inches come from the whole millimetres: 12 / 25.4 = 0.47, whereas 12.5 / 25.4 would give
    // 0.49.
    case Conv::DotsToUnit: ok = config::CcC(QString::fromLatin1(c.input), out, format); break;
    // At 600 dpi 11.8 / 23.6 is 0.5, and the expected 1 means that a half goes up here.
    case Conv::PrePaper: ok = config::PrePaperHeightCcC(QString::fromLatin1(c.input), out, format); break;
    // Millimetres are multiplied by the dots per mm: 12 * 8 = 96, 12 * 11.8 = 141.6 gives 142, and
    // 10 * 23.6 = 236. Inches are first rounded to whole millimetres, a tie going to the even one:
    // 2.5 mm becomes 2 and 16 dots, 3.5 mm becomes 4 and 32 dots. So 0.47 inch is 11.94 mm, then
    // 12, then 96.
    case Conv::UnitToDots: ok = config::BbB(QString::fromLatin1(c.input), out, format); break;
  }
  if (c.expected == nullptr) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, QStringLiteral("kept"));
  } else {
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, QString::fromLatin1(c.expected));
  }
}

// Rows that differ in one respect belong together: the same dots in mm and in inches, the same
// length at three resolutions, the same input through both dots-to-unit functions. A resolution
// outside the known ones, 150, must give the result of 203.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthTest,
    ::testing::Values(LengthCase{"Dots203ToMm", Conv::DotsToUnit, "203", "mm", "100", "12"},
                      LengthCase{"Dots203ToInch", Conv::DotsToUnit, "203", "Inch", "100", "0.47"},
                      LengthCase{"Dots300RoundsToFive", Conv::DotsToUnit, "300", "mm", "59", "5"},
                      LengthCase{"PrePaper300RoundsToFive", Conv::PrePaper, "300", "mm", "59", "5"},
                      LengthCase{"Dots300SixtyFive", Conv::DotsToUnit, "300", "mm", "65", "6"},
                      LengthCase{"PrePaper300SixtyFive", Conv::PrePaper, "300", "mm", "65", "6"},
                      LengthCase{"NegativeTruncatesTowardZero", Conv::DotsToUnit, "203", "mm", "-20", "-2"},
                      LengthCase{"Dots600", Conv::DotsToUnit, "600", "mm", "236", "10"},
                      LengthCase{"UnknownResolutionCountsAs203", Conv::DotsToUnit, "150", "mm", "100", "12"},
                      LengthCase{"PrePaper600ReadsDecimalHalfUp", Conv::PrePaper, "600", "mm", "11.8", "1"},
                      LengthCase{"Dots600RefusesADecimal", Conv::DotsToUnit, "600", "mm", "11.8", nullptr},
                      LengthCase{"EmptyKeepsTheOutput", Conv::DotsToUnit, "203", "mm", "", "kept"},
                      LengthCase{"DotsNotANumber", Conv::DotsToUnit, "203", "mm", "abc", nullptr},
                      LengthCase{"Mm203ToDots", Conv::UnitToDots, "203", "mm", "12", "96"},
                      LengthCase{"Mm300ToDotsRounds", Conv::UnitToDots, "300", "mm", "12", "142"},
                      LengthCase{"Mm600ToDots", Conv::UnitToDots, "600", "mm", "10", "236"},
                      LengthCase{"Inch203ToDots", Conv::UnitToDots, "203", "Inch", "0.47", "96"},
                      LengthCase{"InchTieRoundsToEvenDown", Conv::UnitToDots, "203", "Inch", "0.0984251968503937",
                                 "16"},
                      LengthCase{"InchTieRoundsToEvenUp", Conv::UnitToDots, "203", "Inch", "0.1377952755905512", "32"},
                      LengthCase{"MmMustBeWhole", Conv::UnitToDots, "203", "mm", "1.5", nullptr},
                      LengthCase{"InchNotANumber", Conv::UnitToDots, "203", "Inch", "x", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitsTest, ModelsThatKeepTheirLengthsPassThemUnchanged) {
  // Resolution and unit are chosen so that a conversion would be visible: with the last member
  // false, neither 123 dots nor 0.5 inch would come out as the same text.
  const LengthFormat keep{QStringLiteral("300"), QStringLiteral("Inch"), true};
  QString out;
  ASSERT_TRUE(config::CcC(QStringLiteral("123"), out, keep));
  EXPECT_EQ(out, QStringLiteral("123"));
  ASSERT_TRUE(config::BbB(QStringLiteral("0.5"), out, keep));
  EXPECT_EQ(out, QStringLiteral("0.5"));
  // Facts() follows the model selected in the context, so the name is set before each look. The
  // second model must give false, which shows that the flag depends on the model and does not stay
  // set.
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("Brenno B4-300"));  // FTNNo_ZdzccdType1
  EXPECT_TRUE(Facts().length.unchanged);
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("Arvel A2"));
  EXPECT_FALSE(Facts().length.unchanged);
}

struct DensityCase {
  const char* name;
  const char* protocol;
  const char* model;
  // Matters in the AUTO rows: Pexa P6 gets 15 in mode 1 and 30 in mode 2, while Brenno B4-203 gets
  // 30 even in mode 1.
  int mode;
  // A Windows language number as text: 1033 is English, 1049 Russian, 2052 Chinese.
  const char* lang;
  // Empty when the result carries no limits at all. The label still names a number then, so
  // callers must not take the label as proof that a maximum was returned.
  std::optional<int> max;
  const char* label;
};

class DensityRangeTest : public UnitsTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityRangeTest, FollowsTheCommandLanguage) {
  const DensityCase& c = GetParam();
  const catalog::ProfilePtr model = ProfileOfModel(QString::fromLatin1(c.model));
  const config::DensityRange r = config::DensityRangeFor(QString::fromLatin1(c.protocol), model->Pages(), c.mode,
                                                         QString::fromLatin1(c.lang), QStringLiteral("to"));
  EXPECT_EQ(r.max, c.max);
  // The minimum exists exactly when the maximum does, and is then 0. A result with just one of the
  // two would be an error.
  EXPECT_EQ(r.min, c.max ? std::optional<int>(0) : std::nullopt);
  // Decoded as UTF-8, unlike the other fields, since some labels contain Cyrillic letters.
  EXPECT_EQ(r.label, QString::fromUtf8(c.label));
}

// TSPL and PEPL give 15, and texts without a rule of their own, such as CPCL, fall to 30. The
// Russian label needs both the language 1049 and the model Ketra K2: Arvel A2 with 1049 still gets
// "0 to 15" and its limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DensityRangeTest,
    ::testing::Values(DensityCase{"Zpl", "ZPL", "Arvel A2", 2, "1033", 30, "0 to 30"},
                      DensityCase{"PrefixedZpl", "PZPL", "Wistra W2", 2, "1033", 30, "0 to 30"},
                      DensityCase{"Tspl", "TSPL", "Arvel A2", 2, "1033", 15, "0 to 15"},
                      DensityCase{"PrefixedEpl", "PEPL", "Wistra W2", 2, "1033", 15, "0 to 15"},
                      DensityCase{"AutoKeyModelInMode1", "AUTO", "Pexa P6", 1, "1033", 15, "0 to 15"},
                      DensityCase{"AutoKeyModelInMode2", "AUTO", "Pexa P6", 2, "1033", 30, "0 to 30"},
                      DensityCase{"AutoOtherModel", "AUTO", "Brenno B4-203", 1, "1033", 30, "0 to 30"},
                      DensityCase{"AnyOtherText", "CPCL", "Arvel A2", 2, "1033", 30, "0 to 30"},
                      DensityCase{"RussianCaptionKeepsLimits", "TSPL", "Ketra K2", 2, "1049", std::nullopt,
                                  "15 максимум"},
                      DensityCase{"RussianCaptionOtherText", "DPL", "Ketra K2", 2, "1049", std::nullopt,
                                  "30 максимум"},
                      DensityCase{"RussianCaptionOnlyForItsModel", "TSPL", "Arvel A2", 2, "1049", 15, "0 to 15"},
                      DensityCase{"AutoOfOtherModelsIsTheLastCase", "AUTO", "Ketra K2", 2, "1049", std::nullopt,
                                  "30 максимум"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitsTest, TheRangeLabelSaysToWhenTheLanguageHasNoWord) {
  const catalog::ProfilePtr profile = ProfileOfModel(QStringLiteral("Arvel A2"));
  const catalog::PageFacts& model = profile->Pages();
  // The empty last argument stands for a language without a translation of the word; the label
  // must then read "0 to 30" and not have a gap in the middle.
  EXPECT_EQ(config::DensityRangeFor(QStringLiteral("ZPL"), model, 2, QStringLiteral("1033"), {}).label,
            QStringLiteral("0 to 30"));
  EXPECT_EQ(config::DensityRangeFor(QStringLiteral("ZPL"), model, 2, QStringLiteral("2052"), QStringLiteral("至")).label,
            QStringLiteral("0 至 30"));
}

struct SpeedCase {
  const char* name;
  const char* model;
  const char* display;
  const char* selected;
  const char* dpi;
  // First and last are both included. For most rows they are 2 and 4, the fixed part, and
  // lastOf234 says how far the list goes on.
  int first;
  int last;
  std::optional<int> lastOf234;  // the fixed "2" to "4" are followed by "5" to this
};

class SpeedListTest : public UnitsTest, public ::testing::WithParamInterface<SpeedCase> {};

// Both ends are included, so Span(2, 4) is "2", "3", "4". A start above the end gives an empty
// list.
QStringList Span(int from, int to) {
  QStringList items;
  for (int i = from; i <= to; ++i) items << QString::number(i);
  return items;
}

// The profile is built straight from the three names of the row and not from the selected model,
// so a row can combine names that differ from each other.
TEST_P(SpeedListTest, OffersTheModelsSpeeds) {
  const SpeedCase& c = GetParam();
  // The selector's entry is the display name the speed lines test; the
  // selected display name is the other name some lines test too.
  const ModelProfile profile = ModelProfile::FromCatalog(
      {QString::fromLatin1(c.model), QString::fromLatin1(c.display), QString::fromLatin1(c.selected)});
  QStringList expected = Span(c.first, c.last);
  // With last 4 and lastOf234 6 the expected list is "2" to "4" followed by "5" and "6". Without a
  // value the list ends at last, as in the rows that replace the fixed part, such as 4 to 8 or 2
  // to 3.
  if (c.lastOf234) expected += Span(5, *c.lastOf234);
  EXPECT_EQ(profile.Speeds().ItemsAt(QString::fromLatin1(c.dpi)), expected);
}

// Some rows work as pairs. Pexa P4-300 reaches 6 when both names match but stops at 4 when the
// selected one is "Other name"; the Max8EitherName row reaches 8 though its display name is "Other
// name". Arvel A3 reaches 5 at 300 dpi and stops at 4 at 203, so the resolution counts as well as
// the name. An empty {} leaves lastOf234 without a value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedListTest,
    ::testing::Values(
        SpeedCase{"AnyDpiFeature", "Ulmen U2-S", "Ulmen U2-S", "Ulmen U2-S", "300", 2, 12, {}},
        SpeedCase{"AnyDpiByDisplayName", "Arvel A2", "Cassum C5", "Arvel A2", "203", 2, 12, {}},
        SpeedCase{"SpeedType1At203", "Brenno B8-203", "Brenno B8-203", "Brenno B8-203", "203", 4, 8, {}},
        SpeedCase{"SpeedType1At300", "Brenno B6-300", "Brenno B6-300", "Brenno B6-300", "300", 3, 6, {}},
        SpeedCase{"SpeedType1At600GoesOn", "Morvik MV-8 Plus", "Morvik MV-8 Plus", "Morvik MV-8 Plus", "600", 2, 4, 6},
        SpeedCase{"SpeedType2At203", "Dorrin D8", "Dorrin D8", "Dorrin D8", "203", 2, 8, {}},
        SpeedCase{"From4Replaces", "Rendle R60-W", "Rendle R60-W", "Rendle R60-W", "203", 4, 8, {}},
        SpeedCase{"SplitTo8", "Gorran M3", "Gorran M3", "Gorran M3", "203", 2, 4, 8},
        SpeedCase{"SplitTo6", "Gorran M4", "Gorran M4", "Gorran M4", "203", 2, 4, 6},
        SpeedCase{"SplitOtherwise5", "Ostra O3", "Ostra O3", "Ostra O3", "203", 2, 4, 5},
        SpeedCase{"Max8Single", "Nesto N200-W", "Nesto N200-W", "Nesto N200-W", "203", 2, 4, 8},
        SpeedCase{"Max6", "Arvel A2", "Arvel A2", "Arvel A2", "203", 2, 4, 6},
        SpeedCase{"Max6SecondList", "Dorrin D6-B", "Dorrin D6-B", "Dorrin D6-B", "203", 2, 4, 6},
        SpeedCase{"Max7", "Arvel A4", "Arvel A4", "Arvel A4", "203", 2, 4, 7},
        SpeedCase{"Max8B", "Pexa P4", "Pexa P4", "Pexa P4", "203", 2, 4, 8},
        SpeedCase{"Max10", "Morvik MV-4 RFID", "Morvik MV-4 RFID", "Morvik MV-4 RFID", "203", 2, 4, 10},
        SpeedCase{"Max12", "Pexa P6", "Pexa P6", "Pexa P6", "203", 2, 4, 12},
        SpeedCase{"Max14", "Morvik MV-4", "Morvik MV-4", "Morvik MV-4", "203", 2, 4, 14},
        SpeedCase{"Max6At300SecondList", "Dorrin D6-300", "Dorrin D6-300", "Dorrin D6-300", "300", 2, 4, 6},
        SpeedCase{"Max5At300", "Arvel A3", "Arvel A3", "Arvel A3", "300", 2, 4, 5},
        SpeedCase{"Max6BNeedsBothNames", "Pexa P4-300", "Pexa P4-300", "Pexa P4-300", "300", 2, 4, 6},
        SpeedCase{"Max6BWithOneNameGoesOn", "Pexa P4-300", "Pexa P4-300", "Other name", "300", 2, 4, {}},
        SpeedCase{"Max8EitherName", "Brenno B6-600", "Other name", "Brenno B6-300", "300", 2, 4, 8},
        SpeedCase{"Max10At300", "Tavik TV-430", "Tavik TV-430", "Tavik TV-430", "300", 2, 4, 10},
        SpeedCase{"Max12At300", "Pexa P7", "Pexa P7", "Pexa P7", "300", 2, 4, 12},
        SpeedCase{"Max3Replaces", "Serro S3-300", "Serro S3-300", "Serro S3-300", "300", 2, 3, {}},
        SpeedCase{"Max6At600", "Tavik TV-460", "Tavik TV-460", "Tavik TV-460", "600", 2, 4, 6},
        SpeedCase{"Max8At600", "Serro S8-600", "Serro S8-600", "Serro S8-600", "600", 2, 4, 8},
        SpeedCase{"Max5ListAt203GoesOn", "Arvel A3", "Arvel A3", "Arvel A3", "203", 2, 4, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
