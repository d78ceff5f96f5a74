// The main windows' title rule and the offset range hints of page 2.
#include <gtest/gtest.h>

#include "catalog/ModelCatalog.h"
#include "main_window/RangeHints.h"
#include "main_window/WindowTitle.h"
#include "support/TestEnv.h"

namespace {

using namespace mainwindow;

// The name becomes part of the test's name through the generator at the end of the instantiation,
// so it has to be unique and made of letters and digits only.
struct TitleCase {
  const char* name;
  int mode;
  DisplayNameRule rule;
  const char* displayName;
  bool debug;
  const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class TitleRule : public ::testing::TestWithParam<TitleCase> {};

// The fixed parts all have different texts, so the expected title shows which of them were used
// and in what order.
TEST_P(TitleRule, JoinsItsPartsByTwoBlanks) {
  const TitleCase& c = GetParam();
  TitleParts parts;
  parts.captionMode = c.mode;
  parts.caption = QStringLiteral("Cap");
  parts.modeOneCaption = QStringLiteral("One");
  parts.version = QStringLiteral("V1.2");
  parts.partComp = QStringLiteral("Part");
  parts.displayName = QString::fromLatin1(c.displayName);
  parts.displayNameRule = c.rule;
  // Without debug the list stays empty and adds nothing. With it the codes follow after a single
  // blank, in parentheses and separated by one blank: " (Norvo Norvo_X)".
  if (c.debug) parts.debugCodes = {QStringLiteral("Norvo"), QStringLiteral("Norvo_X")};
  EXPECT_EQ(ComposeWindowTitle(parts), QString::fromLatin1(c.title));
}

// Mode 1 takes its own caption and is the one mode that shows the display name, as the rule
// allows: Always gives "()" even for an empty name. Mode 2 adds the part text, and other values
// such as 0 and 7 stop after the version.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleRule,
    ::testing::Values(TitleCase{"ModeZero", 0, DisplayNameRule::WhenNotEmpty, "Brand", false, "Cap  V1.2"},
                      TitleCase{"AnyOtherMode", 7, DisplayNameRule::Always, "Brand", false, "Cap  V1.2"},
                      TitleCase{"ModeTwo", 2, DisplayNameRule::WhenNotEmpty, "Brand", false, "Cap  V1.2  Part"},
                      TitleCase{"ModeTwoEmptyPartKeepsItsBlanks", 2, DisplayNameRule::WhenNotEmpty, "", false,
                                "Cap  V1.2  Part"},
                      TitleCase{"ModeOneWithName", 1, DisplayNameRule::WhenNotEmpty, "Brand", false,
                                "One  V1.2  (Brand)"},
                      TitleCase{"ModeOneWithoutName", 1, DisplayNameRule::WhenNotEmpty, "", false, "One  V1.2"},
                      TitleCase{"ModeOneAlwaysEmptyName", 1, DisplayNameRule::Always, "", false, "One  V1.2  ()"},
                      TitleCase{"ModeOneNever", 1, DisplayNameRule::Never, "Brand", false, "One  V1.2"},
                      TitleCase{"DebugComesLast", 1, DisplayNameRule::WhenNotEmpty, "Brand", true,
                                "One  V1.2  (Brand) (Norvo Norvo_X)"},
                      TitleCase{"DebugModeTwo", 2, DisplayNameRule::WhenNotEmpty, "", true,
                                "Cap  V1.2  Part (Norvo Norvo_X)"}),
    [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// partComp is left empty here. The two blanks before it are still written, so the title ends with
// them.
TEST(TitleRule, AnEmptyPartTextEndsModeTwoWithTheBlanks) {
  TitleParts parts;
  parts.captionMode = 2;
  parts.caption = QStringLiteral("Cap");
  parts.version = QStringLiteral("V1");
  EXPECT_EQ(ComposeWindowTitle(parts), QStringLiteral("Cap  V1  "));
}

class OffsetHintsOfModels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profiles come from the shipped catalog, which has to be loaded before a model is looked
    // up.
    catalog::LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  }
  void TearDown() override { catalog::LoadModelCatalog({}); }
  // Stands in for the language texts by returning the key in angle brackets, so the expected hints
  // show which text was asked for.
  static QString Text(const QString& key) { return u'<' + key + u'>'; }
};

// The rows cover the forms of a hint: a language text alone, a range with a translated unit, and a
// fixed English range in dots. Brenno B4-203 has different limits for the two directions, 832 and
// 90. Names that match no model, such as "arvel a2", end at "-30 to 30 dot".
TEST_F(OffsetHintsOfModels, TheFirstListHoldingTheModelDecides) {
  struct Case {
    const char* model;
    const char* horizontal;
    const char* vertical;
  } cases[] = {
      {"Quorra QL-40", "<lblHorizontalOffsetTip>", "<lblVerticalOffsetTip>"},
      {"Arvel A2", "(-50~50) <rdoMM>", "(-50~50) <rdoMM>"},
      {"Gorran M2", "(-15~15) <rdoMM>", "(-15~15) <rdoMM>"},
      {"Brenno B4-203", "(-832~832) <lblDotUnit>", "(-90~90) <lblDotUnit>"},
      {"Ketra K1", "(-15~15) <rdoMM>", "(-15~15) <rdoMM>"},
      {"Cassum C5", "-80 to 80 dot", "-80 to 80 dot"},
      {"Halvo H4", "-30 to 30 dot", "-30 to 30 dot"},
      {"", "-30 to 30 dot", "-30 to 30 dot"},
      {"arvel a2", "-30 to 30 dot", "-30 to 30 dot"},  // names match exactly
  };
  for (const Case& c : cases) {
    // The result is dereferenced at once, so the lookup has to deliver a profile even for the
    // empty name and for one in the wrong letter case.
    const OffsetHints hints = OffsetRangeHints(*catalog::ProfileOfModel(QString::fromUtf8(c.model)), Text);
    EXPECT_EQ(hints.horizontal, QString::fromUtf8(c.horizontal)) << c.model;
    EXPECT_EQ(hints.vertical, QString::fromUtf8(c.vertical)) << c.model;
  }
}

}  // namespace
