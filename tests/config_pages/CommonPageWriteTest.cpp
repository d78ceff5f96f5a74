// The common page's writer against the simulated printer: the ticked rows in
// the page's order and forms, lengths sent back exactly as read unless edited,
// and nothing sent for a choice that maps to no value.
#include "PageWorld.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"

namespace {

// These tests check which commands the page's writer sends for a given page state. Most of them
// read the page first, change the state or the printer's store, and compare the list of frames
// that WritePage returns as short texts. The read matters because lengths carry the dots they were
// read from, and unedited ones go back as those dots. Where a value must be refused, the tests
// call WriteCommonPage with a WritePlan of their own and look at its refusals, which sends
// nothing.
class CommonPageWrite : public PageWorld {
 protected:
  void ReadTextModel() {
    StartTextModelWithEveryRow("gap");
    ASSERT_TRUE(ReadPage()) << tally->ErrorText().toStdString();
  }

  void ReadBinaryModel() {
    StartBinaryModelWithEveryRow();
    ASSERT_TRUE(ReadPage()) << tally->ErrorText().toStdString();
  }
};

// The list is compared whole, so order and form both count: the cutter kind follows the print mode
// as a key, and the sensor selection comes after the media sensor. 803 and -20 are no multiples of
// 8, so values rebuilt from the shown 100 and -2 would appear as 800 and -16. The authorization
// count 1234 is 0x04D2 and goes low byte first in four bytes.
TEST_F(CommonPageWrite, TextModelWritesWhatItReadInThePagesOrder) {
  ReadTextModel();
  EXPECT_EQ(
      WritePage(),
      QStringList({"setval sw_ribbon off", "setval print_mode cutter", "setkey 0x00CD/1=01 z1", "setval max_length 803",
                   "setval tear_off -20", "setval media_power_up calibration", "setval head_close none",
                   "setval ppl epl", "setval speed 6", "setval density 12", "setval reprint_after_error off",
                   "setkey 0x01DA/1=01 z1", "setval heat_adj -1", "setval media_sensor gap",
                   "setval sensor_select reflective", "setval buzzer 3", "setkey 0x0114/4=D2040000 z1"}));
  // The printer's store must hold the same dots after the write as before it.
  EXPECT_EQ(sim->Printer().Text("max_length"), QByteArray("803"));
}

// A length the next model's read did not get goes back as the text shown
// ("100" mm, 800 dots), never as the dots read before (803).
TEST_F(CommonPageWrite, ALengthNotReadAfterAModelChangeGoesAsTheTextShown) {
  ReadTextModel();
  // This changes the selected model and the protocol mode but not the page state, so the texts of
  // the first model are still there.
  SelectModel(QStringLiteral("Dorrin D6-300"));
  program::ParamValueLists* lists = core::Context().Find<program::ParamValueLists>();
  // The value lists belong to a model, so env is built anew before the next read and write use it.
  env = config::ModelEnv(lists, Facts());
  sim::Faults silent;
  silent.silentTextKeys = {"max_length"};
  sim->Printer().SetFaults(silent);
  // The result is ignored because the silent length makes this read fail by design.
  ReadPage();
  ASSERT_EQ(state.maxLength.text, QStringLiteral("100"));
  const QStringList frames = WritePage().filter(QStringLiteral("max_length"));
  EXPECT_EQ(frames, QStringList{QStringLiteral("setval max_length 800")});
}

// Two-byte and four-byte values go low byte first. 100 mm is 800 dots, 0x0320, sent as 2003; -2 mm
// is -16 dots, 0xFFF0, sent as F0FF; 70000 is 0x00011170, sent as 70110100. The heat adjustment
// goes as text even for this model.
TEST_F(CommonPageWrite, BinaryModelWritesNumbersOfEachParametersSize) {
  ReadBinaryModel();
  EXPECT_EQ(WritePage(),
            QStringList({"setkey 0x0139/1=00 z1", "setkey 0x0100/1=01 z1", "setkey 0x0106/1=02 z1",
                         "setkey 0x00CD/1=01 z1", "setkey 0x00D2/2=2003 z1", "setkey 0x00D0/2=F0FF z1",
                         "setkey 0x00D1/1=02 z1", "setkey 0x00F1/1=00 z1", "setkey 0x0138/1=02 z1",
                         "setkey 0x00CA/2=0500 z1", "setkey 0x00CB/1=07 z1", "setkey 0x00EC/1=00 z1",
                         "setkey 0x01DA/1=01 z1", "setval heat_adj 2", "setkey 0x00CE/1=01 z1", "setkey 0x01B2/1=01 z1",
                         "setkey 0x0193/1=01 z1", "setkey 0x0194/1=01 z1", "setkey 0x0114/4=70110100 z1"}));
}

struct LengthEdit {
  const char* name;
  const char* dpi;
  const char* unit;
  const char* typed;  // nullptr: left as read
  const char* sent;
};

class LengthWriteBack : public CommonPageWrite, public ::testing::WithParamInterface<LengthEdit> {};

TEST_P(LengthWriteBack, SendsTheReadDotsUnlessEdited) {
  const LengthEdit& c = GetParam();
  StartPage(QStringLiteral("Arvel A4-R"));
  // Resolution and unit are set before the read, since the read turns dots into the shown text
  // with them and the write turns typed text back.
  core::Context().Get<config::KnownResolution>().Set(*config::ResolutionFromText(QString::fromLatin1(c.dpi)));
  core::Context().Get<config::LengthUnit>().SetName(QString::fromLatin1(c.unit));
  Text("max_length", "803");
  ASSERT_TRUE(ReadPage());
  // Only the text changes; the dots noted by the read stay in the state, and the writer has to
  // find out whether they still apply.
  if (c.typed != nullptr) state.maxLength.text = QString::fromLatin1(c.typed);
  const QStringList frames = WritePage();
  EXPECT_TRUE(frames.contains(QStringLiteral("setval max_length ") + QString::fromLatin1(c.sent)))
      << frames.join(u'|').toStdString();
}

// 50 mm at 8 dots per mm gives 400, 1.00 inch gives 200, and 12 mm at 300 dpi, about 11.8 dots per
// mm, gives 142. Typing 100 again equals the text shown for 803 dots, so it counts as no edit and
// 803 is sent, not 800.
INSTANTIATE_TEST_SUITE_P(Cases, LengthWriteBack,
                         ::testing::Values(LengthEdit{"UntouchedMm", "203", "mm", nullptr, "803"},
                                           LengthEdit{"UntouchedInch", "203", "Inch", nullptr, "803"},
                                           LengthEdit{"Untouched300", "300", "mm", nullptr, "803"},
                                           LengthEdit{"EditedMm", "203", "mm", "50", "400"},
                                           LengthEdit{"EditedInch", "203", "Inch", "1.00", "200"},
                                           LengthEdit{"Edited300", "300", "mm", "12", "142"},
                                           LengthEdit{"RetypedTheSameText", "203", "mm", "100", "803"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonPageWrite, UntickedRowsAreLeftOutAndRowsWithoutAFlagStay) {
  ReadTextModel();
  // Every row that has a flag is unticked. The cutter kind has none in this list, yet its key must
  // vanish together with the print mode.
  for (const char* flag : {"chkRwFlag_Ribbon", "chkRwFlag_ZPrintMode", "chkRwFlag_MaxiMumLen", "chkRwFlag_TearOff",
                           "chkRwFlag_ZMediaPowerUp", "chkRwFlag_ZHeadClose", "chkRwFlag_Protocol", "chkRwFlag_Speed",
                           "chkRwFlag_Density", "chkRwFlag_ReprintAfterError", "chkRwFlag_HeatAdj",
                           "chkRwFlag_PaperSensor", "chkRwFlag_SensorSelect", "chkRwFlag_BuzzerVolume"})
    state.flags.ticked.insert(QString::fromLatin1(flag), false);
  // The mileage switch and the authorization count have no flag here and are still written.
  EXPECT_EQ(WritePage(), QStringList({"setkey 0x01DA/1=01 z1", "setkey 0x0114/4=D2040000 z1"}));
}

TEST_F(CommonPageWrite, UnknownChoicesAreNotWrittenBackUntilTheUserChooses) {
  ReadBinaryModel();
  // The first read gave every row a valid choice. These values match no item, so the second read
  // has to clear the two old choices for them not to be sent.
  Key(0x00CE, "09");
  Key(0x0138, "07");
  ASSERT_TRUE(ReadPage());
  const QString frames = WritePage().join(u'|');
  EXPECT_FALSE(frames.contains(QStringLiteral("0x00CE")));
  EXPECT_FALSE(frames.contains(QStringLiteral("0x0138")));
  // Without a paper sensor value the key protocol leaves both media actions out.
  EXPECT_FALSE(frames.contains(QStringLiteral("0x00D1")));
  EXPECT_FALSE(frames.contains(QStringLiteral("0x00F1")));
  // Choosing an item gives the row a value again, and its key returns to the frames.
  state.paperSensor.Select(0);
  EXPECT_TRUE(WritePage().join(u'|').contains(QStringLiteral("0x00CE")));
}

TEST_F(CommonPageWrite, KeyProtocolLeavesHeadCloseOutWithContinuousPaper) {
  ReadBinaryModel();
  Key(0x00CE, "00");
  ASSERT_TRUE(ReadPage());
  // An unknown paper sensor would leave 0x00F1 out as well, so the test first makes sure that the
  // value 0 was recognised.
  ASSERT_EQ(ValueOf(state.paperSensor, env.paperSensorList), QStringLiteral("0"));
  const QString frames = WritePage().join(u'|');
  // Only the head-close action, 0x00F1, depends on the paper being continuous; the power-up
  // action, 0x00D1, is still sent.
  EXPECT_TRUE(frames.contains(QStringLiteral("0x00D1")));
  EXPECT_FALSE(frames.contains(QStringLiteral("0x00F1")));
}

// A chosen mode and cutter kind, and the complete list of frames they must lead to.
struct ModeWrite {
  const char* name;
  const char* model;
  const char* value;
  int cutterType;
  QStringList frames;
};

class PrintModeWrite : public CommonPageWrite, public ::testing::WithParamInterface<ModeWrite> {};

TEST_P(PrintModeWrite, SendsTheKeysOfTheChosenMode) {
  const ModeWrite& c = GetParam();
  StartPage(QString::fromLatin1(c.model));
  QString caption;
  int found = 0;
  valuelists::ValueToCaption(QString::fromLatin1(c.value), &env.zPrintModeList, found, 0, caption);
  // Without exactly one match the caption could not select the mode, and the frames would belong
  // to some other choice.
  ASSERT_EQ(found, 1);
  state.printMode.SelectText(caption);
  state.cutterType.Select(c.cutterType);
  // All flagged rows except the print mode are unticked, so the frames compared are those of the
  // mode alone.
  for (const char* flag : {"chkRwFlag_Ribbon", "chkRwFlag_MaxiMumLen", "chkRwFlag_TearOff", "chkRwFlag_ZMediaPowerUp",
                              "chkRwFlag_ZHeadClose", "chkRwFlag_Protocol", "chkRwFlag_Speed", "chkRwFlag_Density",
                              "chkRwFlag_ReprintAfterError", "chkRwFlag_HeatAdj", "chkRwFlag_PaperSensor",
                              "chkRwFlag_SensorSelect", "chkRwFlag_BuzzerVolume"})
    state.flags.ticked.insert(QString::fromLatin1(flag), false);
  EXPECT_EQ(WritePage(), c.frames);
}

// On Pexa P6 three keys are written for every mode, so settings of an earlier mode do not linger:
// 0x00CD gets 00 for modes 5 and 1 although kind 1 is selected. Mode 10 with kind 1 becomes 01,
// 02, 01; without a kind, 10 itself goes out as 0A and the other two keys as 00. The Cassum models
// also write their three keys each time, while Pexa P4 puts the mode's number into 0x0100 alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintModeWrite,
    ::testing::Values(ModeWrite{"GroupRollCutter",
                                "Pexa P6",
                                "5",
                                1,
                                {"setkey 0x0100/1=01 z1", "setkey 0x0106/1=01 z1", "setkey 0x00CD/1=00 z1"}},
                      ModeWrite{"GroupCutter",
                                "Pexa P6",
                                "1",
                                1,
                                {"setkey 0x0100/1=01 z1", "setkey 0x0106/1=00 z1", "setkey 0x00CD/1=00 z1"}},
                      ModeWrite{"GroupCutterByType",
                                "Pexa P6",
                                "10",
                                1,
                                {"setkey 0x0100/1=01 z1", "setkey 0x0106/1=02 z1", "setkey 0x00CD/1=01 z1"}},
                      ModeWrite{"GroupByTypeWithoutType",
                                "Pexa P6",
                                "10",
                                -1,
                                {"setkey 0x0100/1=0A z1", "setkey 0x0106/1=00 z1", "setkey 0x00CD/1=00 z1"}},
                      ModeWrite{"GroupTear",
                                "Pexa P6",
                                "2",
                                0,
                                {"setkey 0x0100/1=02 z1", "setkey 0x0106/1=00 z1", "setkey 0x00CD/1=00 z1"}},
                      ModeWrite{"KeyGroupAPeel",
                                "Cassum C1",
                                "3",
                                -1,
                                {"setkey 0x00D5/1=00 z1", "setkey 0x019A/1=01 z1", "setkey 0x01B2/1=00 z1"}},
                      ModeWrite{"KeyGroupACutter",
                                "Cassum C1",
                                "1",
                                -1,
                                {"setkey 0x00D5/1=01 z1", "setkey 0x019A/1=00 z1", "setkey 0x01B2/1=00 z1"}},
                      ModeWrite{"KeyGroupARoll",
                                "Cassum C1-S",
                                "5",
                                -1,
                                {"setkey 0x00D5/1=01 z1", "setkey 0x019A/1=00 z1", "setkey 0x01B2/1=01 z1"}},
                      ModeWrite{"OtherKeyModel", "Pexa P4", "5", -1, {"setkey 0x0100/1=05 z1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonPageWrite, FactoryModeWritesKeysInZoneZero) {
  // The argument must be given at the start, because Start sets zone 1 and then parses the
  // switches, which here changes it to 0.
  StartPage(QStringLiteral("Pexa P4"), {QStringLiteral("-Factory")});
  Key(0x00CB, "09");
  ASSERT_TRUE(ReadPage());
  EXPECT_TRUE(WritePage().contains(QStringLiteral("setkey 0x00CB/1=09 z0")));
}

TEST_F(CommonPageWrite, ALengthThatIsNoNumberStopsThePlanBeforeAnythingIsSent) {
  ReadBinaryModel();
  state.maxLength.text = QStringLiteral("12a");
  config::WritePlan plan;
  // This only fills the plan; the refusal is noted there, headed by the label of the row
  // concerned.
  config::WriteCommonPage(state, Env(), plan);
  ASSERT_EQ(plan.Refusals().size(), 1);
  EXPECT_TRUE(plan.Refusals().front().startsWith(QStringLiteral("lblMaximumLen: ")));
}

// A length whose dots the two-byte signed field cannot hold is refused, not
// cut to its low bytes (4096 mm at 8 dots/mm would read back as -4096 mm).
TEST_F(CommonPageWrite, ANumberTheKeysFieldCannotHoldIsRefusedNotCut) {
  ReadBinaryModel();
  struct Case {
    const char* typed;
    const char* frame;  // nullptr: refused
  };
  // At 8 dots per mm, 4095 gives 32760 (0x7FF8, sent as F87F) and 4096 gives 32768, one above the
  // signed maximum of 32767. On the other side -4096 gives -32768, which just fits and is sent as
  // 0080, while -4097 gives -32776 and is refused.
  for (const Case& c : {Case{"4095", "setkey 0x00D2/2=F87F z1"}, Case{"4096", nullptr}, Case{"9000", nullptr},
                        Case{"-4096", "setkey 0x00D2/2=0080 z1"}, Case{"-4097", nullptr}}) {
    SCOPED_TRACE(c.typed);
    state.maxLength.text = QString::fromLatin1(c.typed);
    config::WritePlan plan;
    config::WriteCommonPage(state, Env(), plan);
    if (c.frame != nullptr) {
      EXPECT_TRUE(plan.Refusals().isEmpty());
      // The plan above served only to look for refusals; WritePage works from the same state and
      // returns the frames.
      EXPECT_TRUE(WritePage().contains(QString::fromLatin1(c.frame)));
      continue;
    }
    ASSERT_EQ(plan.Refusals().size(), 1);
    EXPECT_TRUE(plan.Refusals().front().startsWith(QStringLiteral("lblMaximumLen: ")));
  }
}

TEST_F(CommonPageWrite, ModelsWithoutTheCommonPageWriteNothing) {
  // Nothing is read or unticked here, so the empty list comes from the model alone.
  StartPage(QStringLiteral("Gorran M2"));
  EXPECT_EQ(WritePage(), QStringList());
}

}  // namespace
