// The common page's reader against the simulated printer: every row in both
// protocols, the print-mode and buzzer combinations, the failures it notes
// and the values no list item matches.
#include "PageWorld.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"

namespace {

using sim::Faults;

// These tests fill the simulated printer's store, read the common page once and compare what the
// page state then shows. StartPage or one of the every-row helpers comes first, because it picks
// the model; Key and Text then place single values in the store, and SetFaults makes chosen keys
// go unanswered before ReadPage runs. ReadPage fills state and tally: state holds the rows'
// selections and texts, tally the rows counted and the error lines. ValueOf turns a row's
// selection back into its list value, so an expectation can name the printer's value instead of a
// position in the list.
class CommonPageRead : public PageWorld {};

TEST_F(CommonPageRead, TextModelFillsEveryRowFromTheStore) {
  StartTextModelWithEveryRow("continuous");

  // On failure the tally's error text is printed, which names the rows that could not be read.
  ASSERT_TRUE(ReadPage()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->ErrorText(), QString());
  EXPECT_EQ(tally->Count(), 16);
  EXPECT_EQ(state.ribbon.index, 1);
  EXPECT_EQ(state.printMode.Text(), core::LangCurrentText(QStringLiteral("cmbAction4")));
  EXPECT_EQ(state.cutterType.index, 1);
  // The write tests send 803 and -20 dots back after the same setup. At 8 dots per mm these are
  // 100.375 and -2.5, which the page shows as 100 and -2, so the shown text alone cannot give the
  // dots back.
  EXPECT_EQ(state.maxLength.text, QStringLiteral("100"));
  EXPECT_EQ(state.tearOff.text, QStringLiteral("-2"));
  EXPECT_EQ(ValueOf(state.sensorSelect, env.sensorSelectList), QStringLiteral("reflective"));
  EXPECT_EQ(ValueOf(state.mediaPowerUp, env.mediaPowerUpList), QStringLiteral("calibration"));
  EXPECT_EQ(ValueOf(state.headClose, env.headCloseList), QStringLiteral("none"));
  EXPECT_EQ(state.protocol.Text(), QStringLiteral("EPL"));
  EXPECT_EQ(state.densityMax, 15);
  EXPECT_EQ(state.buzzer.index, 3);
  EXPECT_EQ(state.speed.Text(), QStringLiteral("6"));
  EXPECT_EQ(state.density.text, QStringLiteral("12"));
  EXPECT_EQ(ValueOf(state.paperSensor, env.paperSensorList), QStringLiteral("continuous"));
  EXPECT_EQ(ValueOf(state.reprintAfterError, env.reprintAfterErrorList), QStringLiteral("off"));
  EXPECT_EQ(ValueOf(state.mileageSwitch, env.mileageSwitchList), QStringLiteral("1"));
  EXPECT_EQ(state.heatAdj.Text(), QStringLiteral("-1"));
  EXPECT_EQ(state.authorizationCount.text, QStringLiteral("1234"));
}

// A text printer that says "cutter" but not its cutter's kind: the print mode
// is read, the kind stays as it was, and nothing failed.
TEST_F(CommonPageRead, ACutterWhoseKindIsNotToldIsStillTheCutterMode) {
  StartTextModelWithEveryRow("continuous");
  Faults faults;
  // 0x00CD is the key that holds the cutter's kind; the print mode itself comes by text and is
  // still answered.
  faults.silentKeyNumbers = {0x00CD};
  sim->Printer().SetFaults(faults);
  // The same store normally yields kind 1, so a 0 that survives the read shows that the unanswered
  // key did not touch the row.
  state.cutterType.index = 0;
  ASSERT_TRUE(ReadPage()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->ErrorText(), QString());
  EXPECT_EQ(state.printMode.Text(), core::LangCurrentText(QStringLiteral("cmbAction4")));
  EXPECT_EQ(state.cutterType.index, 0);
}

TEST_F(CommonPageRead, BinaryModelFillsEveryRowFromTheStore) {
  StartBinaryModelWithEveryRow();

  ASSERT_TRUE(ReadPage()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->Count(), 16);
  EXPECT_EQ(ValueOf(state.ribbon, env.ribbonList), QStringLiteral("0"));
  // Mode 10 is the cutter whose kind is held in a key of its own, which is why the cutter type row
  // below must be visible and enabled.
  EXPECT_EQ(ValueOf(state.printMode, env.zPrintModeList), QStringLiteral("10"));
  EXPECT_EQ(state.cutterType.index, 1);
  EXPECT_TRUE(state.cutterType.visible && state.cutterType.enabled);
  EXPECT_EQ(state.cutterRetreat.index, 0);
  EXPECT_EQ(state.maxLength.text, QStringLiteral("100"));
  // The dots are kept beside the shown text: 800 dots at 8 per mm give the 100 above, and an
  // unedited length is written back from this raw value.
  EXPECT_EQ(state.maxLength.readRaw, QStringLiteral("800"));
  EXPECT_EQ(state.tearOff.text, QStringLiteral("-2"));
  EXPECT_EQ(ValueOf(state.sensorSelect, env.sensorSelectList), QStringLiteral("1"));
  EXPECT_EQ(ValueOf(state.mediaPowerUp, env.mediaPowerUpList), QStringLiteral("2"));
  EXPECT_EQ(ValueOf(state.headClose, env.headCloseList), QStringLiteral("0"));
  EXPECT_EQ(state.protocol.Text(), QStringLiteral("EPL"));  // code 2 of the common numbering
  EXPECT_EQ(state.densityMax, 15);  // the range of EPL
  EXPECT_EQ(state.buzzer.index, 1);
  EXPECT_EQ(state.speed.Text(), QStringLiteral("5"));
  EXPECT_EQ(state.density.text, QStringLiteral("7"));
  EXPECT_EQ(ValueOf(state.paperSensor, env.paperSensorList), QStringLiteral("1"));
  EXPECT_EQ(ValueOf(state.reprintAfterError, env.reprintAfterErrorList), QStringLiteral("0"));
  EXPECT_EQ(ValueOf(state.mileageSwitch, env.mileageSwitchList), QStringLiteral("1"));
  EXPECT_EQ(state.heatAdj.Text(), QStringLiteral("2"));
  // 70000 is more than two bytes can hold, so this row also shows that the full four-byte value is
  // read.
  EXPECT_EQ(state.authorizationCount.text, QStringLiteral("70000"));
  // The mileage switch and the authorization count always go in zone 1.
  int zoneOneKeys = 0;
  // Each matching read adds 1 only if it was made in zone 1, so a read of either key in another
  // zone leaves the sum short of 2.
  for (const sim::SimFrame& f : sim->Log().Frames())
    if (f.kind == sim::FrameKind::KeyGet && (f.key == 0x01DA || f.key == 0x0114)) zoneOneKeys += f.zone == 1;
  EXPECT_EQ(zoneOneKeys, 2);
}

// One set of stored keys and the mode they must add up to. A cutterType of -1 means that no kind
// is selected.
struct ModeCase {
  const char* name;
  const char* model;
  std::vector<std::pair<std::uint16_t, const char*>> keys;
  const char* value;  // the print-mode value shown, "?" for an unknown one
  int cutterType;
  // The default lets the rows of the table leave this member out when every key is answered.
  QSet<std::uint16_t> silent = {};  // keys the printer does not answer
};

class PrintModeCombinations : public PageWorld, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PrintModeCombinations, ShowTheModeOfTheKeys) {
  const ModeCase& c = GetParam();
  StartPage(QString::fromLatin1(c.model));
  for (const auto& [key, value] : c.keys) Key(key, value);
  Faults faults;
  faults.silentKeyNumbers = c.silent;
  sim->Printer().SetFaults(faults);
  // The result is not checked, because one case silences a key on purpose and is judged by the
  // mode shown.
  ReadPage();
  EXPECT_EQ(ValueOf(state.printMode, env.zPrintModeList), QString::fromLatin1(c.value));
  EXPECT_EQ(state.cutterType.index, c.cutterType);
}

// On Pexa P6, 0x0100 gives the mode and 0x0106 refines the cutter: 01 with 01 is mode 5, with 02
// mode 10, with 00 mode 1. On the Cassum models 0x00D5 tells cutter from no cutter; without one,
// 0x019A separates peel (3) from tear (2), and with one, 0x01B2 = 01 makes it mode 5. An
// unanswered 0x01B2 counts as no roll, so mode 1 is shown. Pexa P4 takes its mode straight from
// 0x0100.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintModeCombinations,
    ::testing::Values(
        ModeCase{"GroupRollCutter", "Pexa P6", {{0x0100, "01"}, {0x0106, "01"}}, "5", 0},
        ModeCase{"GroupCutterByType", "Pexa P6", {{0x0100, "01"}, {0x0106, "02"}, {0x00CD, "01"}}, "10", 1},
        ModeCase{"GroupPlainCutter", "Pexa P6", {{0x0100, "01"}, {0x0106, "00"}}, "1", 0},
        ModeCase{"GroupTearHidesTheCutterType", "Pexa P6", {{0x0100, "02"}}, "2", -1},
        ModeCase{"GroupUnknownMode", "Pexa P6", {{0x0100, "09"}}, "?", 0},
        ModeCase{"KeyGroupACutter", "Cassum C1", {{0x00D5, "01"}, {0x019A, "00"}, {0x01B2, "00"}}, "1", -1},
        ModeCase{"KeyGroupARoll", "Cassum C1-S", {{0x00D5, "01"}, {0x01B2, "01"}}, "5", -1},
        ModeCase{"KeyGroupACutterWithoutRoll", "Cassum C1", {{0x00D5, "01"}, {0x019A, "00"}}, "1", -1, {0x01B2}},
        ModeCase{"KeyGroupAPeel", "Cassum C1", {{0x00D5, "00"}, {0x019A, "01"}}, "3", -1},
        ModeCase{"KeyGroupATear", "Cassum C1", {{0x00D5, "00"}, {0x019A, "00"}}, "2", -1},
        ModeCase{"OtherKeyModel", "Pexa P4", {{0x0100, "03"}}, "3", -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCutterCase {
  const char* name;
  const char* printMode;  // the printer's "print_mode"
  bool shown;
  int cutterType;
};

class TextCutterKind : public PageWorld, public ::testing::WithParamInterface<TextCutterCase> {};

// A cutter-kind model read by text shows the kind the printer holds beside its
// cutter mode, and no kind beside any other mode.
TEST_P(TextCutterKind, StandsOnlyBesideTheCutterMode) {
  const TextCutterCase& c = GetParam();
  StartPage(QStringLiteral("Arvel A4-R"));
  Text("print_mode", c.printMode);
  // The printer holds kind 1 in all three cases, so the -1 expected for tear and peel follows from
  // the mode and not from an empty store.
  Key(0x00CD, "01");
  ASSERT_TRUE(ReadPage());
  EXPECT_EQ(state.cutterType.visible, c.shown);
  EXPECT_EQ(state.cutterType.enabled, c.shown);
  EXPECT_EQ(state.cutterType.index, c.cutterType);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCutterKind,
                         ::testing::Values(TextCutterCase{"Cutter", "cutter", true, 1},
                                           TextCutterCase{"Tear", "tear", false, -1},
                                           TextCutterCase{"Peel", "peel", false, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BuzzerCase {
  const char* name;
  const char* model;
  std::vector<std::pair<std::uint16_t, const char*>> keys;
  const char* text;  // the text protocol's reply, or nullptr
  int index;         // the volume item shown; -2: the read failed
};

class BuzzerCombinations : public PageWorld, public ::testing::WithParamInterface<BuzzerCase> {};

TEST_P(BuzzerCombinations, SelectTheVolume) {
  const BuzzerCase& c = GetParam();
  StartPage(QString::fromLatin1(c.model));
  for (const auto& [key, value] : c.keys) Key(key, value);
  if (c.text != nullptr) Text("buzzer", c.text);
  const bool ok = ReadPage();
  // -2 marks the failing cases because -1 is already the index of a row with nothing selected.
  if (c.index == -2) {
    EXPECT_FALSE(ok);
    // The whole text is compared, so a second failed row would break the test too.
    EXPECT_EQ(tally->ErrorText(), QStringLiteral("Label14: ") + core::Language().errReadData + QStringLiteral("\r\n"));
  } else {
    EXPECT_EQ(state.buzzer.index, c.index);
  }
}

// On Cassum C1, 0x0193 switches the buzzer and 0x0194 holds the volume: 00 with 03 shows item 0,
// 01 with 02 shows item 2, and 05 is neither on nor off, so the row fails. Pexa P6 shows the
// volume 3 although its 0x0193 is 00.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuzzerCombinations,
    ::testing::Values(BuzzerCase{"GroupASwitchedOff", "Cassum C1", {{0x0193, "00"}, {0x0194, "03"}}, nullptr, 0},
                      BuzzerCase{"GroupASwitchedOn", "Cassum C1", {{0x0193, "01"}, {0x0194, "02"}}, nullptr, 2},
                      BuzzerCase{"GroupAOddSwitchFails", "Cassum C1", {{0x0193, "05"}}, nullptr, -2},
                      BuzzerCase{
                          "OtherKeyModelReadsTheVolume", "Pexa P6", {{0x0193, "00"}, {0x0194, "03"}}, nullptr, 3},
                      BuzzerCase{"TextReply", "Arvel A4-R", {}, "2", 2},
                      BuzzerCase{"TextReplyNotANumberFails", "Arvel A4-R", {}, "loud", -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonPageRead, SilentParametersEachLeaveOneLineAndTheRestIsRead) {
  StartPage(QStringLiteral("Arvel A4-R"));
  // Speed is answered, so its value shows that the rows around it that fail do not end the read.
  Text("speed", "7");
  Faults faults;
  faults.silentTextKeys = {"max_length", "ppl", "density"};
  sim->Printer().SetFaults(faults);
  const QString before = state.density.text;
  state.protocol.Select(0);  // the model's rules choose the list's first item
  EXPECT_FALSE(ReadPage());
  const QString tail = QStringLiteral(": ") + core::Language().errReadData + QStringLiteral("\r\n");
  // The error lines stand in the order of the rows, one for each silent key.
  EXPECT_EQ(tally->ErrorText(), QStringLiteral("lblMaximumLen") + tail + QStringLiteral("lblProtocol") + tail +
                               QStringLiteral("lblDensity") + tail);
  // An unread density keeps its old text, while an unread protocol loses its selection.
  EXPECT_EQ(state.density.text, before);
  EXPECT_EQ(state.protocol.index, -1) << "a language not read is not written back";
  EXPECT_EQ(state.speed.Text(), QStringLiteral("7"));
  // Rows that failed still count, so the total is the same as after a full read.
  EXPECT_EQ(tally->Count(), 16);
}

TEST_F(CommonPageRead, GatedRowsAreCountedButNotAsked) {
  StartPage(QStringLiteral("Arvel A4"));  // heat adjustment off, no mileage, reprint offered
  ASSERT_TRUE(ReadPage());
  // Three parameters are not asked for here, yet the count is only one below the sixteen of a
  // model with every row.
  EXPECT_EQ(tally->Count(), 15);
  const QStringList asked = Describe(TakeFrames());
  EXPECT_TRUE(asked.contains(QStringLiteral("getval reprint_after_error")));
  EXPECT_FALSE(asked.contains(QStringLiteral("getval heat_adj")));
  // The frames are joined and searched because a key frame's text also carries the size, as in
  // "getkey 0x01DA/1", and would not equal the bare key.
  EXPECT_FALSE(asked.join(u' ').contains(QStringLiteral("0x01DA")));
  EXPECT_FALSE(asked.join(u' ').contains(QStringLiteral("0x0114")));
}

TEST_F(CommonPageRead, ValuesNoItemMatchesAreShownUnknown) {
  StartPage(QStringLiteral("Pexa P6"));
  Key(0x00CE, "09");
  // The value is stored low byte first: 3F 00 is 0x003F, shown as 63.
  Key(0x00CA, "3F00");
  Key(0x0139, "01");
  // A value without a list item is no read failure; the row has index -1 and keeps the number in
  // unknown.
  ASSERT_TRUE(ReadPage());
  EXPECT_EQ(state.paperSensor.index, -1);
  EXPECT_EQ(state.paperSensor.unknown, QStringLiteral("9"));
  EXPECT_EQ(state.speed.index, -1);
  EXPECT_EQ(state.speed.unknown, QStringLiteral("63"));
  // Ribbon is the counterpart: its value has an item, so unknown must stay unset.
  EXPECT_EQ(state.ribbon.index, 0);
  EXPECT_FALSE(state.ribbon.unknown.has_value());
}

TEST_F(CommonPageRead, PaperSensorKeepsThePrintersSensorSelection) {
  StartPage(QStringLiteral("Arvel A4-R"));
  // The two values differ on purpose, so that choosing gap as the paper sensor cannot replace the
  // sensor selection unnoticed.
  Text("media_sensor", "gap");
  Text("sensor_select", "reflective");
  ASSERT_TRUE(ReadPage());
  EXPECT_EQ(ValueOf(state.sensorSelect, env.sensorSelectList), QStringLiteral("reflective"));
  EXPECT_TRUE(state.paperSensorUserChange);
}

}  // namespace
