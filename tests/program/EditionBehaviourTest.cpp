// What the program does differently per edition: the behaviour columns of the
// edition table as the edition object answers them.
#include "catalog/CatalogFixture.h"
#include "program/editions/ProgramEdition.h"

namespace {

using program::EditionBehaviour;

// Builds editions with MakeOemEdition and reads the switches their Behaviour() returns. The
// parameterized cases pin literal expectations for chosen pairs of tool type and code, including
// pairs that match no row. The row tests then compare the edition objects with kEditionRows field
// by field, so a switch lost between table and object shows up even where no literal case covers
// it.
struct BehaviourCase {
  const char* name;
  const char* toolType;
  const char* code;
  bool taskLock, fixedPackets, hideSpaceLabels, altIcon;
  const char* ownCaptionsLcid;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BehaviourCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BehaviourCase& c, std::ostream* os) { *os << c.name; }

// CatalogFixture already is a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EditionBehaviourTest : public CatalogFixture, public ::testing::WithParamInterface<BehaviourCase> {
 protected:
  void SetUp() override { LoadShippedCatalog(); }
  // As a member it is constructed before SetUp loads the catalogue and lives until the test object
  // is destroyed.
  testenv::TestEnv env_;
};

TEST_P(EditionBehaviourTest, TheCodeDecidesAndTheToolTypeOnlyForTheSpaceLabels) {
  const BehaviourCase& c = GetParam();
  const auto edition =
      program::MakeOemEdition(QString::fromLatin1(c.toolType), QString::fromLatin1(c.code), program::EditionContext{});
  const EditionBehaviour& b = edition->Behaviour();
  EXPECT_EQ(b.printerTaskLock, c.taskLock);
  EXPECT_EQ(b.fixedDfuPacketSize, c.fixedPackets);
  EXPECT_EQ(b.hideSpaceLabels, c.hideSpaceLabels);
  EXPECT_EQ(b.altWindowIcon, c.altIcon);
  // Built from data and size, so the field needs no terminating null.
  EXPECT_EQ(QLatin1String(b.ownCaptionsLcid.data(), qsizetype(b.ownCaptionsLcid.size())),
            QLatin1String(c.ownCaptionsLcid));
}

// The generator at the end turns each name into part of the test name, so names must be unique and
// hold only letters, digits or underscores. Volpik hides the space labels under "Norvo" but not
// under "Other", while Yaru, Hushkar and Wendal keep their switch under another tool type. The
// code "norvo_yaru" gets no task lock because its case differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditionBehaviourTest,
    ::testing::Values(BehaviourCase{"YaruTaskLock", "Norvo", "Norvo_Yaru", true, false, false, false, ""},
                      BehaviourCase{"YaruOtherToolType", "Other", "Norvo_Yaru", true, false, false, false, ""},
                      BehaviourCase{"HushkarFixedPackets", "Norvo", "Norvo_Hushkar", false, true, false, false, ""},
                      BehaviourCase{"HushkarNoToolType", "", "Norvo_Hushkar", false, true, false, false, ""},
                      BehaviourCase{"VolpikHidesSpaceLabels", "Norvo", "Norvo_Volpik", false, false, true, false, ""},
                      BehaviourCase{"VolpikOtherToolTypeShowsThem", "Other", "Norvo_Volpik", false, false, false,
                                    false, ""},
                      BehaviourCase{"WendalIcon", "Norvo", "Norvo_Wendal", false, false, false, true, ""},
                      BehaviourCase{"WendalIconAnyToolType", "norvo", "Norvo_Wendal", false, false, false, true, ""},
                      BehaviourCase{"BelvostJapaneseCaptions", "Norvo", "Norvo_Belvost", false, false, false, false,
                                    "1041"},
                      BehaviourCase{"CodeIsCaseSensitive", "Norvo", "norvo_yaru", false, false, false, false, ""},
                      BehaviourCase{"SecondCodeOfARowWithout", "Norvo", "Norvo_Pexlor", false, false, false, false,
                                    ""},
                      BehaviourCase{"PlainRow", "Norvo", "Norvo_Norvo", false, false, false, false, ""},
                      BehaviourCase{"UnknownCode", "Norvo", "Norvo_Nowhere", false, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row's switches reach its edition object whole.
TEST(EditionBehaviourRows, EveryRowsSwitchesReachItsEdition) {
  testenv::TestEnv env;
  for (const program::EditionRow& row : program::kEditionRows) {
    // Names the failing row, since the expectations below are the same lines for each row.
    SCOPED_TRACE(std::string(row.className));
    const QString code = QString::fromUtf8(row.code.data(), qsizetype(row.code.size()));
    // The tool type has to be "Norvo" here: under another one hideSpaceLabels can differ from the
    // row, as the Volpik case above shows.
    const auto edition = program::MakeOemEdition(QStringLiteral("Norvo"), code, program::EditionContext{});
    const EditionBehaviour& b = edition->Behaviour();
    EXPECT_EQ(b.printerTaskLock, row.behaviour.printerTaskLock);
    EXPECT_EQ(b.fixedDfuPacketSize, row.behaviour.fixedDfuPacketSize);
    EXPECT_EQ(b.hideSpaceLabels, row.behaviour.hideSpaceLabels);
    EXPECT_EQ(b.hideSpaceLabelsAfterRead, row.behaviour.hideSpaceLabelsAfterRead);
    EXPECT_EQ(b.altWindowIcon, row.behaviour.altWindowIcon);
    EXPECT_EQ(b.ownCaptionsLcid, row.behaviour.ownCaptionsLcid);
    EXPECT_EQ(b.loadMethodNoteOutsideTool, row.behaviour.loadMethodNoteOutsideTool);
    EXPECT_EQ(b.compactTitleWithoutName, row.behaviour.compactTitleWithoutName);
  }
}

// The load-method note is the one edition's, whatever the tool type; the
// window adds it only outside the tool type "Norvo".
TEST(EditionBehaviourRows, OnlyOskvenCarriesTheLoadMethodNote) {
  testenv::TestEnv env;
  // Both tool types must give the same flag, because the edition reports it unconditionally and
  // leaves the tool type check to the window.
  for (const char* toolType : {"Norvo", "Other"}) {
    EXPECT_TRUE(program::MakeOemEdition(QLatin1String(toolType), QStringLiteral("Norvo_Oskven"), {})
                    ->Behaviour()
                    .loadMethodNoteOutsideTool);
    // Sovant is the contrast: its flag stays off under both tool types.
    EXPECT_FALSE(program::MakeOemEdition(QLatin1String(toolType), QStringLiteral("Norvo_Sovant"), {})
                     ->Behaviour()
                     .loadMethodNoteOutsideTool);
  }
}

}  // namespace
