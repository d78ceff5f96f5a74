// The common page's combos that depend on each other, and the command-language
// name maps.
#include "PageWorld.h"
#include "config_pages/CommonInterplay.h"
#include "printer_io/Session.h"

namespace {

// Calls the functions that react when one combo of the common page changes, and the two
// command-language name mappers, with no widgets involved. A page test starts a model, puts its
// selections into `state`, calls one handler and then looks at what the handler did to the
// dependent combos. Tables name a choice by its printer value, which is turned into the list's
// caption first because combos are selected by text. Dependent combos are given a known selection
// before the call, so that a reset can be told from a combo left alone.
struct CutterCase {
  const char* name;
  const char* model;
  int mode;
  const char* printModeValue;  // chosen through the numbered print-mode list
  bool visible;
  bool enabled;
  int cutterType;     // -1: no selection
  int cutterRetreat;  // -1: no selection
};

class CutterTypeRule : public PageWorld, public ::testing::WithParamInterface<CutterCase> {};

TEST_P(CutterTypeRule, FollowsThePrintMode) {
  const CutterCase& c = GetParam();
  StartPage(QString::fromLatin1(c.model));
  // The outcome depends on the protocol mode, so it has to be set before the handler runs: print
  // mode 1 on Pexa P6 shows the cutter type in mode 1 and hides it in mode 2.
  printer::CurrentSession().SetProtocolMode(c.mode);
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(QString::fromLatin1(c.printModeValue), &env.zPrintModeList, found, 0, caption);
  // A model whose list lacks the value stops here, instead of going on with no print mode
  // selected.
  ASSERT_EQ(found, 1);
  state.printMode.items = valuelists::ListCaptions(env.zPrintModeList);
  state.printMode.SelectText(caption);
  // Both combos start at 1, so the three outcomes differ: 1 was left alone, 0 was reset and -1 was
  // cleared.
  state.cutterType.Select(1);
  state.cutterRetreat.Select(1);
  config::PrintModeChanged(state, Env());
  EXPECT_EQ(state.cutterType.visible, c.visible);
  EXPECT_EQ(state.cutterType.enabled, c.enabled);
  EXPECT_EQ(state.cutterType.index, c.cutterType);
  EXPECT_EQ(state.cutterRetreat.index, c.cutterRetreat);
}

// On Pexa P6 in mode 1, values 1 and 5 show the cutter type but lock it at item 0, while 10 leaves
// it to the user at 1. The Arvel A4-R rows are the ones that keep the retreat at 1. In the last
// row the combo is hidden yet keeps its selection, unlike the other hiding rows, which clear it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutterTypeRule,
    ::testing::Values(CutterCase{"GroupACutterInMode1", "Pexa P6", 1, "1", true, false, 0, 0},
                      CutterCase{"GroupARollInMode1", "Pexa P6", 1, "5", true, false, 0, 0},
                      CutterCase{"GroupAByTypeInMode1", "Pexa P6", 1, "10", true, true, 1, 0},
                      CutterCase{"GroupACutterInTextProtocolHides", "Pexa P6", 2, "1", false, false, -1, 0},
                      CutterCase{"GroupATearHides", "Pexa P6", 1, "2", false, false, -1, 0},
                      CutterCase{"GroupBCutterCaptionShows", "Arvel A4-R", 2, "1", true, true, 1, 1},
                      CutterCase{"GroupBOtherCaptionHides", "Arvel A4-R", 2, "2", false, false, -1, 1},
                      CutterCase{"GroupCByType", "Cassum C1-S", 1, "10", true, true, 1, 0},
                      CutterCase{"GroupCOtherHides", "Cassum C1-S", 1, "1", false, false, -1, 0},
                      CutterCase{"AnyOtherModelHides", "Arvel A2", 2, "1", false, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SensorCase {
  const char* name;
  const char* model;
  const char* paperValue;  // through the paper-sensor list
  // Whether the user made the choice. Gap paper on Arvel A2 moves the sensor selection to
  // transmissive when this is true and leaves it alone when false.
  bool userChange;
  bool headCloseEnabled;
  bool powerUpEnabled;
  const char* sensorSelectValue;  // "-" when it keeps its selection
};

class PaperSensorRule : public PageWorld, public ::testing::WithParamInterface<SensorCase> {};

TEST_P(PaperSensorRule, GovernsTheActionsAndTheSensorSelection) {
  const SensorCase& c = GetParam();
  StartPage(QString::fromLatin1(c.model));
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(QString::fromLatin1(c.paperValue), &env.paperSensorList, found, 0, caption);
  ASSERT_EQ(found, 1);
  state.paperSensor.SelectText(caption);
  state.sensorSelect.Select(0);
  // Remembered as a value rather than an index, so that a "-" row can be compared in the same way
  // as a row that names its value.
  const QString before = ValueOf(state.sensorSelect, env.sensorSelectList);
  state.paperSensorUserChange = c.userChange;
  config::PaperSensorChanged(state, Env());
  EXPECT_EQ(state.headClose.enabled, c.headCloseEnabled);
  EXPECT_EQ(state.mediaPowerUp.enabled, c.powerUpEnabled);
  const QString expected =
      QString::fromLatin1(c.sensorSelectValue) == u"-" ? before : QString::fromLatin1(c.sensorSelectValue);
  EXPECT_EQ(ValueOf(state.sensorSelect, env.sensorSelectList), expected);
}

// Cassum C1 turns the usual rule round for the head close: value 0 enables it and disables the
// power-up action, value 1 does the opposite. Halvo H1 and Arvel A4 each free one of the two
// actions from the continuous paper's lock.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperSensorRule,
    ::testing::Values(SensorCase{"ContinuousDisablesBoth", "Arvel A2", "continuous", true, false, false, "reflective"},
                      SensorCase{"GapSelectsTransmissive", "Arvel A2", "gap", true, true, true, "transmissive"},
                      SensorCase{"BlackMarkSelectsReflective", "Arvel A2", "black_mark", true, true, true,
                                 "reflective"},
                      SensorCase{"ReaderKeepsTheSelection", "Arvel A2", "gap", false, true, true, "-"},
                      SensorCase{"HeadCloseAlwaysAllowed", "Halvo H1", "continuous", true, true, false, "reflective"},
                      SensorCase{"HeadCloseOnlyWithContinuous", "Cassum C1", "0", true, true, false, "2"},
                      SensorCase{"HeadCloseOnlyWithContinuousOtherPaper", "Cassum C1", "1", true, false, true, "2"},
                      SensorCase{"PowerUpAlwaysAllowed", "Arvel A4", "continuous", true, false, true, "-"},
                      SensorCase{"PowerUpOnlyWithContinuous", "Halvo H4", "gap", true, true, false, "transmissive"},
                      SensorCase{"SensorSelectionFixedByFeature", "Gorran M3", "gap", true, true, true, "-"},
                      SensorCase{"ItemByPaperModelGap", "Ketra K1", "gap", true, true, true, "transmissive"},
                      SensorCase{"ItemByPaperModelOther", "Ketra K1", "black_mark", false, true, true, "reflective"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageWorld, ModelsWithoutAContinuousItemKeepTheHeadCloseEnabled) {
  StartPage(QStringLiteral("Gorran M2"));  // a single gap item
  // -1 says the model's list has no continuous item. If the list gained one, the test would stop
  // here rather than check a different case.
  ASSERT_EQ(env.paperSensorContinuousIndex, -1);
  state.paperSensor.Select(0);
  config::PaperSensorChanged(state, Env());
  EXPECT_TRUE(state.headClose.enabled);
  EXPECT_TRUE(state.mediaPowerUp.enabled);
}

TEST_F(PageWorld, TheCutterTypeResetsTheRetreat) {
  StartPage(QStringLiteral("Pexa P6"));
  // Starts away from 0, otherwise the check below would pass without any reset.
  state.cutterRetreat.Select(1);
  config::CutterTypeChanged(state);
  EXPECT_EQ(state.cutterRetreat.index, 0);
}

TEST_F(PageWorld, TheCommandLanguageSetsTheDensityRange) {
  StartPage(QStringLiteral("Arvel A2"));
  // SelectText reports whether the item exists, so a missing TSPL fails here and not as a wrong
  // range.
  ASSERT_TRUE(state.protocol.SelectText(QStringLiteral("TSPL")));
  config::ProtocolChanged(state, Env());
  EXPECT_EQ(state.densityMin, 0);
  EXPECT_EQ(state.densityMax, 15);
  EXPECT_EQ(state.densityLabel, QStringLiteral("0 to 15"));
}

struct NameCase {
  const char* in;
  const char* shown;
  const char* back;
};

class ProtocolNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProtocolNames, MapBetweenThePrinterAndTheWindow) {
  EXPECT_EQ(config::MapProtocolName(QString::fromLatin1(GetParam().in)), QString::fromLatin1(GetParam().shown));
  // Mapping back starts from the name shown in the window, so a round trip need not return the
  // input: "tsc" is shown as "TSPL" and goes back as "TSC".
  EXPECT_EQ(config::MapProtocolNameBack(QString::fromLatin1(GetParam().shown)), QString::fromLatin1(GetParam().back));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtocolNames,
                         ::testing::Values(NameCase{"tsc", "TSPL", "TSC"}, NameCase{"TSC", "TSPL", "TSC"},
                                           NameCase{"epl", "EPL", "EPL"}, NameCase{"ZPL", "ZPL", "ZPL"},
                                           NameCase{"CPCL", "CPCL", "CPCL"}));

}  // namespace
