// The printer panel's and test panel's rules without a printer: the state
// tables over crafted replies, the mileage and comma rule, the version and
// information plans per model, and the test-button grid.
#include <gtest/gtest.h>

#include <QLocale>
#include <set>

#include "main_window/PrinterCounters.h"
#include "main_window/PrinterPanelIo.h"
#include "main_window/PrinterState.h"
#include "main_window/TestButtonLayout.h"
#include "support/ProfileFixture.h"
#include "support/QtPrinters.h"

namespace {

using namespace mainwindow;

// A model given by the lists and features it is in.
catalog::ProfilePtr Model(std::set<std::string> lists, const std::set<std::string>& features = {}) {
  // Features join the same set as the lists, so a test can name them apart while ProfileIn gets
  // them together. The set is taken by value, so the caller's stays as it was.
  lists.insert(features.begin(), features.end());
  return testprofile::ProfileIn(lists);
}

// One crafted reply and the keys it must give. The keys are compared as a QStringList, so their
// order counts as well as their presence.
struct StateCase {
  const char* name;
  StateTable table;
  // Two hex digits per byte, first byte first; an empty string decodes to no bytes at all, which
  // stands for a printer that did not answer.
  const char* replyHex;
  // Makes a difference in table A: with byte 2 at EF, true lists PState20 and false falls back to
  // PState0. Table B gives PState0 even when it is true.
  bool bit20Model;
  QStringList keys;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside StateCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateReplies : public ::testing::TestWithParam<StateCase> {};

TEST_P(StateReplies, ListTheClearBitsOfTheBytesThatCame) {
  const StateCase& c = GetParam();
  // A state is reported by a clear bit, numbered 8 * byte + bit from the lowest. FD in byte 0
  // clears bit 1 and gives PState1; EF in byte 2 clears bit 4 and gives 2 * 8 + 4 = 20. PState0 is
  // no bit's key here: it is the ready answer when bytes came but nothing was listed, and an empty
  // reply does not get even that.
  EXPECT_EQ(StateKeys(c.table, QByteArray::fromHex(c.replyHex), c.bit20Model), c.keys);
}

// The lambda at the end turns each case's name into the test's name, so the names must be unique
// and hold nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateReplies,
    ::testing::Values(
        StateCase{"NothingReportedGivesReady", StateTable::A, "FFFFFFFFFF", false, {"PState0"}},
        StateCase{"OneClearBit", StateTable::B, "FDFFFFFFFF", false, {"PState1"}},
        StateCase{"NoReplyListsNothing", StateTable::B, "", false, {}},
        // The bytes that did not arrive report nothing: only byte 0 and 1 are tested.
        StateCase{"ShortReplyTestsOnlyItsBytes", StateTable::B, "FF00", false, {"PState8", "PState9", "PState13"}},
        StateCase{"ShortReplyWithoutStateIsReady", StateTable::A, "FF", false, {"PState0"}},
        StateCase{"TableAInOrder", StateTable::A, "0000000000", false,
                  {"PState1", "PState3", "Lang_PState_Printing", "PState5", "PState6", "PState7",
                   "Lang_PState_LabelCalibrating", "PState9", "Lang_PState_MemoryWriteError",
                   "Lang_PState_LabelSeizing", "PState13", "Lang_PState_RibbonNearEnd", "Lang_PState_PaperNearEnd",
                   "PState16", "Lang_PState_MotorWrong", "PState26", "PState29"}},
        StateCase{"TableABit20ForItsModel", StateTable::A, "FFFFEFFFFF", true, {"PState20"}},
        StateCase{"TableABit20NotForOthers", StateTable::A, "FFFFEFFFFF", false, {"PState0"}},
        StateCase{"TableBNeverTestsBit20", StateTable::B, "FFFFEFFFFF", true, {"PState0"}},
        StateCase{"TableCSkipsPausedAndAddsWifi", StateTable::C, "FF00FFFFFF", false,
                  {"PState9", "PState13", "Lang_PState_WifiUnLink"}},
        StateCase{"TableBSecondByte", StateTable::B, "FF00FFFFFF", false, {"PState8", "PState9", "PState13"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateTableChoice, KeyProtocolTakesAElseTheAlternativeSetTakesC) {
  // The flag is true here as well, which shows that mode 1 outranks it.
  EXPECT_EQ(ChooseStateTable(1, true), StateTable::A);
  EXPECT_EQ(ChooseStateTable(2, true), StateTable::C);
  EXPECT_EQ(ChooseStateTable(2, false), StateTable::B);
  // Mode 0 is treated like mode 2: without the alternative set it ends at table B.
  EXPECT_EQ(ChooseStateTable(0, false), StateTable::B);
}

// A raw count as the printer sends it and the text the panel must show for it, in the given unit
// and locale.
struct MileageCase {
  const char* reply;
  MileageCount count;
  const char* locale;
  // UTF-8, because the ar_EG case expects a separator outside ASCII; the comparison therefore
  // decodes it with fromUtf8.
  const char* shown;
};

class Mileage : public ::testing::TestWithParam<MileageCase> {};

TEST_P(Mileage, IsShownInMetres) {
  const MileageCase& c = GetParam();
  // Inches are multiplied by 0.0254 and millimetres divided by 1000, then rounded to two decimals:
  // 12345 inches are 313.563 m and show as 313.56. Halves go away from zero, so 125 inches (3.175)
  // give 3.18 and -125 give -3.18. Under the comma rule the locale has no say: en_US still shows
  // 313,56.
  EXPECT_EQ(MileageMetres(QLatin1String(c.reply), c.count, QLocale(QLatin1String(c.locale))),
            QString::fromUtf8(c.shown));
}

// No name generator is given, so these tests are numbered by position; a case put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mileage,
    ::testing::Values(MileageCase{"12345", MileageCount::Inches, "en_US", "313.56"},
                      MileageCase{"12345", MileageCount::Inches, "de_DE", "313,56"},
                      MileageCase{"750", MileageCount::Millimetres, "en_US", "0.75"},
                      // No grouping separator, whatever the locale.
                      MileageCase{"123456789", MileageCount::Millimetres, "en_US", "123456.79"},
                      MileageCase{"12345", MileageCount::InchesCommaRule, "en_US", "313,56"},
                      MileageCase{"50000", MileageCount::InchesCommaRule, "en_US", "1270"},
                      MileageCase{"0", MileageCount::Inches, "en_US", "0.00"},
                      // A half hundredth rounds up as written, though its nearest double lies just below.
                      MileageCase{"15", MileageCount::Millimetres, "en_US", "0.02"},
                      MileageCase{"1005", MileageCount::Millimetres, "en_US", "1.01"},
                      MileageCase{"125", MileageCount::Inches, "en_US", "3.18"},
                      MileageCase{"-125", MileageCount::Inches, "en_US", "-3.18"},
                      // The locale's separator, the printer's digits.
                      MileageCase{"12345", MileageCount::Inches, "ar_EG", "313\u066B56"},
                      MileageCase{"50000", MileageCount::InchesCommaRule, "ar_EG", "1270"}));

TEST(CommaRule, WholeNumbersFromAThousandAndCommasBelow) {
  // Without a decimal point there is nothing to replace, so the text comes back as it was.
  EXPECT_EQ(CommaRule(QStringLiteral("321")), QStringLiteral("321"));
  EXPECT_EQ(CommaRule(QStringLiteral("12.5")), QStringLiteral("12,5"));
  // From a thousand up the fraction is dropped together with its separator, which is why 50000
  // inches show as 1270 and not 1270,00.
  EXPECT_EQ(CommaRule(QStringLiteral("1270.00")), QStringLiteral("1270"));
  // A count past the 64-bit range keeps its digits and its sign.
  const QString huge = CommaRule(QStringLiteral("98765432109876543210987.65"));
  EXPECT_TRUE(huge.startsWith(QStringLiteral("987654321098765"))) << huge.toStdString();
  // The whole part has 23 digits, so this size proves that the point and the 65 are gone. The
  // check above compares the first 15 digits and leaves the later ones open to rounding; a minus
  // sign from an overflow would fail it too.
  EXPECT_EQ(huge.size(), 23) << huge.toStdString();
  // Thirty nines times 0.0254 is just under 2.54 * 10^28, a number of 29 digits that starts with
  // 25399.
  const QString shown = MileageMetres(QString(30, u'9'), MileageCount::InchesCommaRule, QLocale::c());
  EXPECT_TRUE(shown.startsWith(QStringLiteral("253999999999999"))) << shown.toStdString();
  EXPECT_EQ(shown.size(), 29) << shown.toStdString();
}

// The lists a model is in and the version question that must follow from them.
struct VersionCase {
  const char* name;
  std::set<std::string> lists;
  // The double quotes belong to the key and are part of the comparison.
  const char* key;
  bool shortPoll;
  int mode;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionPlans : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionPlans, AskTheModelsVersionKey) {
  const VersionCase& c = GetParam();
  // The cases overlap on purpose to pin which list wins: BinaryProtocolModels alone asks
  // printer_version without the short poll, but adding KeyProtocolModelsA or AltVersionModels
  // changes both the key and the poll, and adding PrinterVersionModels changes the mode from 1 to
  // 0.
  const VersionPlan plan = VersionPlanFor(*Model(c.lists));
  EXPECT_EQ(plan.query.key, QByteArray(c.key));
  EXPECT_EQ(plan.query.shortPoll, c.shortPoll);
  EXPECT_EQ(plan.mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionPlans,
    ::testing::Values(
        VersionCase{"VersionProbe", {"PrinterVersionModels", "BinaryProtocolModels"}, "\"printer_version\"", false, 0},
        VersionCase{"BinaryGroupA", {"BinaryProtocolModels", "KeyProtocolModelsA"}, "\"version\"", true, 1},
        VersionCase{"BinaryAlt", {"BinaryProtocolModels", "AltVersionModels"}, "\"customer_version\"", true, 1},
        VersionCase{"Binary", {"BinaryProtocolModels"}, "\"printer_version\"", false, 1},
        VersionCase{"GroupB", {"KeyProtocolModelsB"}, "\"version\"", true, 1},
        VersionCase{"InNoList", {}, "\"version\"", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InfoPlans, CounterKeysFollowModeAndModel) {
  const InfoPlan groupA = InfoPlanFor(1, *Model({"KeyProtocolModelsA"}, {"FTNNo_CutTimes"}));
  EXPECT_EQ(groupA.serial, SerialRead::Key);
  // cutCount is an optional and may be dereferenced here because FTNNo_CutTimes fills it; the last
  // model of this test, with neither that feature nor CutCountModels, gets none.
  EXPECT_EQ(groupA.cutCount->key, QByteArray("\"cutter_cnt\""));
  EXPECT_EQ(groupA.mileage.key, QByteArray("\"mileage\""));
  EXPECT_EQ(groupA.mileageCount, MileageCount::Inches);

  // Still mode 1, but outside the key group: both counters move to the get_counter keys and the
  // mileage is counted in millimetres instead of inches.
  const InfoPlan binary = InfoPlanFor(1, *Model({}, {"FTNNo_CutTimes"}));
  EXPECT_EQ(binary.cutCount->key, QByteArray("\"get_counter cut\""));
  EXPECT_EQ(binary.mileage.key, QByteArray("\"get_counter heat\""));
  EXPECT_EQ(binary.mileageCount, MileageCount::Millimetres);

  const InfoPlan quorra = InfoPlanFor(2, *Model({"QuorraModels", "CutCountModels"}));
  EXPECT_EQ(quorra.serial, SerialRead::None);
  // For this family the cut count is read under the mileage_reset key, and the comma rule applies
  // to it as it does to the mileage.
  EXPECT_EQ(quorra.cutCount->key, QByteArray("\"mileage_reset\""));
  EXPECT_TRUE(quorra.cutCountCommaRule);
  EXPECT_TRUE(quorra.mileage.shortPoll);
  EXPECT_EQ(quorra.mileageCount, MileageCount::InchesCommaRule);

  const InfoPlan text = InfoPlanFor(2, *Model({}));
  EXPECT_EQ(text.serial, SerialRead::Text);
  EXPECT_FALSE(text.cutCount.has_value()) << "no cutter counter";
}

TEST(TestGridPlace, TwoColumnsLeftRightThenTheNextRow) {
  const TestGrid grid{17, 23, 30, 14};
  EXPECT_EQ(grid.Place(0, 170), QPoint(23, 17));
  // The left margin is also the gap between the columns: 23 + 170 + 23 = 216. Rows are 30 + 14 =
  // 44 apart, so index 8 falls in row 4 at 17 + 176 = 193.
  EXPECT_EQ(grid.Place(1, 170), QPoint(2 * 23 + 170, 17));
  EXPECT_EQ(grid.Place(2, 170), QPoint(23, 17 + 44));
  EXPECT_EQ(grid.Place(8, 170), QPoint(23, 17 + 4 * 44)) << "the ninth alone on the left of the fifth row";
}

// Keeps the grid order, so callers can compare whole lists. A button whose state is Unchanged is
// left out just like a hidden one; use Row to tell them apart.
QStringList Shown(const QList<TestButtonState>& states) {
  QStringList names;
  for (const TestButtonState& s : states)
    if (s.shown == mainwindow::Shown::Yes) names << QLatin1String(s.name);
  return names;
}

// The reference points into the list passed in. With a temporary list, as in the calls on
// LayoutTestButtons(in), it has to be used within the same expression.
const TestButtonState& Row(const QList<TestButtonState>& states, const char* name) {
  for (const TestButtonState& s : states)
    if (QLatin1String(s.name) == QLatin1String(name)) return s;
  // A missing name fails the test with that name in the message, as there is no row to refer to.
  throw std::out_of_range(name);
}

TEST(TestButtonGrid, EveryButtonOfThePanelIsDecidedInGridOrder) {
  TestLayoutInput in;
  in.model = Model({});
  const QList<TestButtonState> states = LayoutTestButtons(in);
  // One name has no state in the list, and the loop below shows that it is the last one. This is
  // an ASSERT because the loop indexes kTestButtonNames by the size of states.
  ASSERT_EQ(states.size() + 1, static_cast<qsizetype>(kTestButtonNames.size()));
  for (qsizetype i = 0; i < states.size(); ++i) EXPECT_STREQ(states[i].name, kTestButtonNames[i]);
}

TEST(TestButtonGrid, APlainModelInTheTextProtocol) {
  TestLayoutInput in;
  in.model = Model({});
  in.protocolMode = 2;
  EXPECT_EQ(Shown(LayoutTestButtons(in)),
            QStringList({"btnCalibrateSensor", "btnFactoryDefault", "btnConfigPage", "btnPrintTestPage",
                         "btnPrintModel", "Button12"}));
  // Unchanged leaves the button as it was, a third answer that the list of shown names cannot
  // express.
  EXPECT_EQ(Row(LayoutTestButtons(in), "btnMesTest").shown, mainwindow::Shown::Unchanged);
}

TEST(TestButtonGrid, TrayModelsGetTrayAndSecondPatternButtons) {
  TestLayoutInput in;
  in.model = Model({"TrayModels", "NoAdvCalibModels", "TemplatePrintModels"});
  in.factoryMode = true;
  EXPECT_EQ(Shown(LayoutTestButtons(in)),
            QStringList({"btnFactoryDefault", "btnPrintTestPage", "Button16", "Button15", "Button10", "Button13"}));
  EXPECT_TRUE(ProductionLineButtonShown(in)) << "whatever the model before did with it";
  // The input is reused with factoryMode still true, so it is the change of model that takes the
  // button away.
  in.model = Model({"QuorraModels", "TemplatePrintModels"});
  EXPECT_FALSE(ProductionLineButtonShown(in)) << "the Quorra family has none";
}

TEST(TestButtonGrid, FactoryModeAddsTheLearningAndProductionButtons) {
  TestLayoutInput in;
  in.model = Model({"PrinterVersionModels"}, {"FTNNo_btnDisplayLang", "FTNNo_CutTest"});
  in.factoryMode = true;
  in.protocolMode = 1;
  const QList<TestButtonState> states = LayoutTestButtons(in);
  EXPECT_EQ(Shown(states), QStringList({"btnCalibrateSensor", "btnFactoryDefault", "btnConfigPage",
                                        "btnPrintTestPage", "btnPrintModel", "Button12", "Button6",
                                        "BtnHavePaperAutoLearn", "BtnNoPaperAutoLearn", "Button16", "Button15",
                                        "btnDisplayLang"}));
  // Being shown and being enabled are separate answers: Button12 is in the list above and yet
  // disabled, while Button6 stays enabled in the same mode.
  EXPECT_EQ(Row(states, "Button12").enabled, false) << "the key protocol disables the advanced calibration";
  EXPECT_EQ(Row(states, "BtnHavePaperAutoLearn").enabled, false);
  EXPECT_EQ(Row(states, "Button6").enabled, true);
  EXPECT_TRUE(ProductionLineButtonShown(in));
}

TEST(TestButtonGrid, LearningButtonsFollowTheirFeatures) {
  TestLayoutInput in;
  // The label study has both its N and Y keys, the black study just its N key, so one input covers
  // both the conflict and the plain refusal.
  in.model = Model({}, {"FTNNo_N_LabelStudy", "FTNNo_Y_LabelStudy", "FTNNo_N_BlackStudy"});
  in.factoryMode = true;
  EXPECT_TRUE(ShowLabelStudyButton(in)) << "the Y key wins";
  EXPECT_FALSE(ShowBlackStudyButton(in));
  in.factoryMode = false;
  in.model = Model({});
  EXPECT_FALSE(ShowLabelStudyButton(in));
}

TEST(TestButtonGrid, OneModelListsQuorraAndSwitches) {
  TestLayoutInput in;
  in.model = Model({"QuorraModels", "TemplatePrintModels", "LhFilterModels", "OffsetTableFenzaModels"});
  in.factoryMode = true;
  in.debugMode = true;
  in.testedSwitch = true;
  in.printerList2 = true;
  const QStringList shown = Shown(LayoutTestButtons(in));
  // Checks presence and not order, since this model combines many lists; a button missing from the
  // names here does not fail the test.
  for (const char* name : {"btnRfidTest", "btnFenza", "btnMesTest", "btnLabelTest1", "btnLabelTest2", "btnLightprint",
                           "btnSetLhFilter", "btnSetLhReset", "btnPrintLast", "Button3", "Button21"})
    EXPECT_TRUE(shown.contains(QLatin1String(name))) << name;
  // A plain model does show Button12, so its absence here is the effect under test.
  EXPECT_FALSE(shown.contains(QStringLiteral("Button12"))) << "the second printer list has no advanced calibration";
}

}  // namespace
