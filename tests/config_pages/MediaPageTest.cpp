// Page 2 against the simulated printer: each row by its own model group and
// protocol, lengths and offsets in their conversions, the flags that govern
// only their own rows, the rows whose failure counts, and the print height's
// own Set.
#include "InterfaceWorld.h"
#include "config_pages/MediaPage.h"
#include "printer_io/PortAccess.h"

namespace {

// Reads and writes page 2 through the simulated printer and compares the exact frames. The usual
// path is StartModel, which opens the port and loads the model's lists, then Read, which fills
// `state` and a fresh tally, then a change to a text or flag, and last Write, which plans from
// `state`, sends and returns the frames. Refused plans go through RefusalsOf instead, since Write
// itself fails on a refusal. The parameterised classes add a table row to the same fixture. The
// print height tests leave this path: they close the port, call page2HeightSet on an edit of their
// own and look at the message box.
class MediaPage : public InterfaceWorld<config::MediaPageState, config::MediaPageEnv> {
 protected:
  void StartModel(const char* model, const QStringList& args = {}) {
    // Must come first: it resets `state` and takes the `env` whose cutter retreat list is used
    // below, so items filled earlier would be lost.
    StartPage(QString::fromLatin1(model), &config::MediaModelEnv, &config::ApplyMediaModelLists, args);
    // The common page's cutter retreat, which this page reads and writes.
    state.cutterRetreat.items = valuelists::ListCaptions(env.cutterRetreatList);
    state.qrCodeVersion.items = {"0", "1", "2", "3"};
    state.learnThreshold.items = config::LearnThresholdLevels();
  }
  // Returns the page's own verdict, which can be true even when the tally holds an error text.
  // Tally and environment are replaced at each call, so errors of an earlier read do not add up.
  bool Read() { return ReadWith(&config::ReadCommonPage2); }
  QStringList Write() { return WriteWith(&config::WriteCommonPage2); }
  // Call it before StartModel, which loads the customer codes into the page. The qualified name is
  // needed because this fixture's own `env`, the page environment, hides the one of ConfigWorld.
  void WriteCustomerCodes(const QByteArray& numberIni) {
    ConfigWorld::env.WriteProgramFile(QStringLiteral("Number.ini"), numberIni);
  }
  // Stores an explicit false over any earlier entry. Call it before Write, which takes the flags
  // from `state`.
  void Untick(const char* flag) { state.flags.ticked.insert(QString::fromLatin1(flag), false); }
  // Another model applied to the page as it stands, on the same printer.
  void ChangeModel(const char* model) {
    // The model has to change before the environment is taken, because the lists are built anew
    // for the current model. `state` is not reset, so the texts read from the first model stay in
    // the edits.
    SelectModel(QString::fromLatin1(model));
    env = TakeEnv();
    config::ApplyMediaModelLists(state, env);
  }
};

TEST_F(MediaPage, BinaryModelReadsItsGroupsRowsAndWritesThemInThePagesOrder) {
  // The two lists run in parallel: the first code belongs to "None", the second to "Client 1".
  WriteCustomerCodes("[Number]\nNumberCode=#0#0#0#0,CL01\nNumberName=None,Client 1\n");
  StartModel("Brenno B4-203", {QStringLiteral("-Factory")});
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->Count(), 24);
  EXPECT_EQ(state.cutterRetreat.Text(), QStringLiteral("ON"));
  EXPECT_EQ(state.clientCode.Text(), QStringLiteral("None"));
  EXPECT_EQ(state.mileage.text, QStringLiteral("12000"));
  EXPECT_EQ(state.rotation.Text(), QStringLiteral("0°"));
  EXPECT_EQ(state.pageWidth.text, QStringLiteral("104"));
  EXPECT_EQ(state.prePaperLength.text, QStringLiteral("30"));
  EXPECT_EQ(state.heatTime.text, QStringLiteral("100"));
  // Comparing the whole list fixes the order as well as the values. Numbers go out low byte first
  // and lengths in dots, 8 to the millimetre: a page width of 104 is 832 dots, 0x0340, sent as
  // 4003; a paper length of 30 is 240 dots, sent as F0000000. The heat time is not converted: 100
  // is 0x64. The customer code fills its whole 32-byte field.
  EXPECT_EQ(Write(), QStringList({"setkey 0x0103/1=01 z0", "setkey 0x0120/1=00 z0", "setkey 0x01BA/1=00 z0",
                                  "setkey 0x01B5/32=" + QString(64, u'0') + " z0", "setkey 0x013A/1=00 z0",
                                  "setkey 0x0072/1=00 z0", "setkey 0x013C/2=0000 z0", "setkey 0x00CF/2=0000 z0",
                                  "setkey 0x0151/2=0000 z0", "setkey 0x00CC/2=4003 z0", "setkey 0x0236/4=18000000 z0",
                                  "setkey 0x0237/4=F0000000 z0", "setkey 0x00F0/1=64 z0"}));
}

// Without Number.ini the page offers no customer code, so none is written.
TEST_F(MediaPage, NoCustomerCodesWithoutTheirFile) {
  StartModel("Brenno B4-203", {QStringLiteral("-Factory")});
  EXPECT_EQ(state.clientCode.items, QStringList());
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  // Matches on the key alone, so a customer code frame is caught whatever value it carries.
  for (const QString& frame : Write())
    EXPECT_FALSE(frame.startsWith(QStringLiteral("setkey 0x01B5"))) << frame.toStdString();
}

TEST_F(MediaPage, TextModelReadsWordsAndWritesThemBack) {
  StartModel("Gorran M2");
  Text("direction", "84");
  // 65526 is 65536 - 10, the sixteen-bit form of -10. It is shown with its sign and must wrap back
  // to the same number when written.
  Text("demo_star_x", "65526");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(state.paperHeight.text, QStringLiteral("100"));
  EXPECT_EQ(state.rotation.Text(), QStringLiteral("180°"));
  EXPECT_EQ(state.horizontalOffset.text, QStringLiteral("-10"));
  EXPECT_EQ(state.learnThreshold.Text(), QStringLiteral("3"));
  // Two offsets still go by key in the middle of the text commands. The lengths are in dots here
  // too, but as decimal text: 832, 24 and 240.
  EXPECT_EQ(Write(), QStringList({"setval cut_no_rewind 1", "setval print_last_label off", "setval direction 84",
                                  "setval demo_star_x 65526", "setval demo_star_y 0", "setkey 0x010C/2=0000 z1",
                                  "setkey 0x010B/2=0000 z1", "setval print_width 832", "setval pl_mark_length 24",
                                  "setval pl_paper_length 240", "setval sensor_gear 0",
                                  "setval learn_threshold_level 3"}));
}

struct DemoStar {
  const char* name;
  const char* typed;
  const char* sent;
};

class DemoStarOffset : public MediaPage, public ::testing::WithParamInterface<DemoStar> {};

TEST_P(DemoStarOffset, NegativeValuesWrapAtSixteenBits) {
  StartModel("Gorran M2");
  // Gives the other rows their texts. Write accepts no refusal, and an empty horizontal offset,
  // for one, would be refused.
  Read();
  state.verticalOffset.text = QString::fromLatin1(GetParam().typed);
  EXPECT_TRUE(Write().contains(QStringLiteral("setval demo_star_y ") + QString::fromLatin1(GetParam().sent)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoStarOffset,
                         ::testing::Values(DemoStar{"MinusTen", "-10", "65526"}, DemoStar{"MinusOne", "-1", "65535"},
                                           DemoStar{"Positive", "25", "25"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPage, AnEmptyDemoStarOffsetCannotBeSent) {
  StartModel("Gorran M2");
  Read();
  state.horizontalOffset.text.clear();
  // RefusalsOf plans without sending, and unlike Write it does not fail the test when the plan
  // holds a refusal.
  const QStringList refusals = RefusalsOf(&config::WriteCommonPage2);
  ASSERT_EQ(refusals.size(), 1);
  // The environment captions each label with its own name, so the start of the message tells which
  // row was refused.
  EXPECT_TRUE(refusals.front().startsWith(QStringLiteral("lbl2HorizontalOffset: ")));
}

struct UnreadEditCase {
  const char* name;
  const char* first;
  const char* second;
  // A pointer to member, so that one test body can serve different edits through `state.*c.edit`.
  config::EditField config::MediaPageState::*edit;
  std::uint16_t key;  // answered for the first model only
  // Hex digits of the bytes the printer holds, low byte first.
  const char* stored;
  const char* shown;  // after the first model's read
  const char* sent;   // the second model's write of the text shown
};

class UnreadEditAfterAModelChange : public MediaPage, public ::testing::WithParamInterface<UnreadEditCase> {};

// A value the second model's read did not get goes out as the text shown,
// through the second model's conversion, never as the first printer's value.
TEST_P(UnreadEditAfterAModelChange, GoesOutAsTheTextShown) {
  const UnreadEditCase& c = GetParam();
  StartModel(c.first);
  Key(c.key, c.stored);
  Read();
  ASSERT_EQ((state.*c.edit).text, QString::fromLatin1(c.shown));
  ChangeModel(c.second);
  sim::Faults faults;
  // The printer still holds the first value under this key. Unless the key stays silent, the
  // second read would replace the text and the case would not arise.
  faults.silentKeyNumbers = {c.key};
  sim->Printer().SetFaults(faults);
  // The result is ignored, since the silent key may make the read report a failure.
  Read();
  const QStringList frames = Write();
  EXPECT_TRUE(frames.contains(QString::fromLatin1(c.sent))) << frames.join(u'\n').toStdString();
}

// The stored 2800 is 0x0028, 40 dots, shown as 5 mm. The second model takes that 5 unconverted and
// sends 0500, not 2800. For the page width, 4103 is 833 dots, shown as 104 with the odd dot
// dropped, so 104 x 8 = 832 goes out as 4003.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadEditAfterAModelChange,
    ::testing::Values(
        UnreadEditCase{"HorizontalOffsetInMillimetresThenRaw", "Brenno B4-203", "Tavik TV-410",
                       &config::MediaPageState::horizontalOffset, 0x013C, "2800", "5", "setkey 0x013C/2=0500 z1"},
        UnreadEditCase{"VerticalOffsetInMillimetresThenInDots", "Brenno B4-203", "Morvik MV-4",
                       &config::MediaPageState::verticalOffset, 0x00CF, "2800", "5", "setkey 0x00CF/2=0500 z1"},
        UnreadEditCase{"PageWidthOfAnotherKeyModel", "Brenno B4-203", "Elvot L2", &config::MediaPageState::pageWidth,
                       0x00CC, "4103", "104", "setkey 0x00CC/2=4003 z1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlagCase {
  const char* name;
  const char* flag;
  QStringList missing;  // the frames the flag takes out
  QStringList kept;     // frames of other rows that stay
};

class RowFlags : public MediaPage, public ::testing::WithParamInterface<FlagCase> {};

// The ribbon kind's flag also holds back the detection switch, the buzzer
// volume's the heat time; the box beside the heat time holds back nothing.
TEST_P(RowFlags, HoldBackTheRowsTheyGovern) {
  const FlagCase& c = GetParam();
  StartModel("Elvot L2");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  Untick(c.flag);
  const QStringList frames = Write();
  // Frames are compared whole, value included. If a default of the simulated printer changes, the
  // frames listed as missing must change with it, or this check passes whether the flag works or
  // not.
  for (const QString& missing : c.missing) EXPECT_FALSE(frames.contains(missing)) << missing.toStdString();
  for (const QString& kept : c.kept) EXPECT_TRUE(frames.contains(kept)) << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowFlags,
    ::testing::Values(
        FlagCase{
            "RibbonKind", "chkRiband", {"setkey 0x01BC/1=01 z1", "setkey 0x00F2/1=00 z1"}, {"setkey 0x0139/1=01 z1"}},
        FlagCase{
            "PrintMode", "chkPrintMode", {"setkey 0x0139/1=01 z1"}, {"setkey 0x01BC/1=01 z1", "setkey 0x00F2/1=00 z1"}},
        FlagCase{
            "BuzzerVolume", "CheckBox2", {"setkey 0x0194/1=02 z1", "setkey 0x00F0/1=64 z1"}, {"setkey 0x00CB/1=0A z1"}},
        FlagCase{"BoxBesideHeatTime", "CheckBox13", {}, {"setkey 0x00F0/1=64 z1", "setkey 0x0194/1=02 z1"}},
        FlagCase{"Density", "CheckBox1", {"setkey 0x00CB/1=0A z1"}, {"setkey 0x0194/1=02 z1"}},
        FlagCase{"HorizontalOffset", "CheckBox3", {"setkey 0x013C/2=0000 z1"}, {"setkey 0x013B/2=0000 z1"}},
        FlagCase{"PageWidth", "CheckBox5", {"setkey 0x00CC/2=4003 z1"}, {"setkey 0x00F0/1=64 z1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPage, OnlyTheReportingRowsNoteAFailureAndFewerFailThePage) {
  StartModel("Elvot L2");
  sim::Faults faults;
  faults.silentKeyNumbers = {0x01BC, 0x00F2};  // ribbon kind and detection switch: not reported
  sim->Printer().SetFaults(faults);
  EXPECT_TRUE(Read());
  EXPECT_EQ(tally->ErrorText(), QString());
  // The assignment replaces the earlier keys, so ribbon kind and detection switch answer again and
  // the print mode is the one row that fails.
  faults.silentKeyNumbers = {0x0139};  // print mode: reported, the page still succeeds
  sim->Printer().SetFaults(faults);
  EXPECT_TRUE(Read());
  // Each read has a fresh tally, so the text holds this failure alone: the row's caption, the read
  // error and a line end.
  EXPECT_EQ(tally->ErrorText(),
            core::CaptionAndText(QStringLiteral("lblPrintMode"), core::Language().errReadData) + "\r\n");
  faults.silentKeyNumbers = {0x0194};  // buzzer volume: reported and fails the page
  sim->Printer().SetFaults(faults);
  EXPECT_FALSE(Read());
  EXPECT_EQ(tally->ErrorText(),
            core::CaptionAndText(QStringLiteral("lbl2BuzzerVolume"), core::Language().errReadData) + "\r\n");
}

TEST_F(MediaPage, AnEmptyLastLabelRepeatFailsThePage) {
  StartModel("Gorran M2");
  sim::Faults faults;
  // The same silence as above, but for a row read by text command: it is noted under its label and
  // fails the page.
  faults.silentTextKeys = {"print_last_label"};
  sim->Printer().SetFaults(faults);
  EXPECT_FALSE(Read());
  EXPECT_EQ(tally->ErrorText(),
            core::CaptionAndText(QStringLiteral("lblRepeatLastLabel"), core::Language().errReadData) + "\r\n");
}

TEST_F(MediaPage, InModeTwoTheNoCommonRowsAreNotReadButPositioningIs) {
  StartModel("Elvot L2");
  // Set after the start, in time for Read, which takes the facts of that moment into its
  // environment.
  printer::CurrentSession().SetProtocolMode(2);
  // Drops the frames of the start, so that the checks below see those of this read alone.
  TakeFrames();
  Read();
  const QStringList frames = Describe(TakeFrames());
  for (const char* key : {"0x0139", "0x01BC", "0x00F2", "0x00CB", "0x0194"})
    EXPECT_FALSE(frames.join(u'|').contains(QString::fromLatin1(key))) << key;
  EXPECT_TRUE(frames.contains(QStringLiteral("getkey 0x0120/1")));
}

TEST_F(MediaPage, AnEmptyPreprintedLengthGoesEmptyByText) {
  StartModel("Gorran M2");
  Read();
  state.preMarkLength.text.clear();
  // The blank at the end belongs to the expected frame: the command goes out with an empty value.
  EXPECT_TRUE(Write().contains(QStringLiteral("setval pl_mark_length ")));
}

TEST_F(MediaPage, AnEmptyPreprintedLengthCannotBeSentByKey) {
  StartModel("Brenno B4-203");
  Read();
  state.preMarkLength.text.clear();
  // The same edit left empty is refused here, because this model sends the length as a four-byte
  // number and not as text. The refusal comes under the label lbl2PreGapHeight.
  const QStringList refusals = RefusalsOf(&config::WriteCommonPage2);
  ASSERT_EQ(refusals.size(), 1);
  EXPECT_TRUE(refusals.front().startsWith(QStringLiteral("lbl2PreGapHeight: ")));
}

struct HeightCase {
  const char* name;
  const char* model;
  bool ticked;
  const char* typed;
  QStringList frames;
  const char* box;  // the start of the box's text
};

class PrintHeightSet : public MediaPage, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(PrintHeightSet, SendsTheHeightInDotsAndSaysHowItWent) {
  const HeightCase& c = GetParam();
  StartModel(c.model);
  // page2HeightSet opens the port for itself and closes it again, so it is called with the port
  // closed and must leave no connection behind.
  printer::CloseCurrentPort();
  TakeFrames();
  config::EditField height;
  height.text = QString::fromLatin1(c.typed);
  config::page2HeightSet(height, c.ticked, QStringLiteral("lbl2PrintHeight"), Facts());
  EXPECT_EQ(Describe(TakeFrames()), c.frames);
  // Exactly one box in each case, also when nothing was sent.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages().front().text.startsWith(QString::fromUtf8(c.box)))
      << dialogs.Messages().front().text.toStdString();
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// 10 mm at 8 dots each is 80. An unticked flag or a model without this command sends nothing and
// still reports success. A text that is no number sends nothing and is quoted in the box.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintHeightSet,
    ::testing::Values(HeightCase{"Sent", "Brenno B4-203", true, "10", {"setval print_height 80"}, "Set succeeded!"},
                      HeightCase{"Unticked", "Brenno B4-203", false, "10", {}, "Set succeeded!"},
                      HeightCase{"OtherModel", "Elvot L2", true, "10", {}, "Set succeeded!"},
                      HeightCase{"NoNumber", "Brenno B4-203", true, "ten", {}, "Unexpected error: 'ten'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPage, AFailedPrintHeightSendIsReportedNotCalledASuccess) {
  StartModel("Brenno B4-203");
  printer::CloseCurrentPort();
  // Makes the writes that contain the quoted key name fail, so the failure hits the height command
  // itself.
  sim->FailWritesContaining("\"print_height\"");
  config::EditField height;
  height.text = QStringLiteral("10");
  config::page2HeightSet(height, true, QStringLiteral("lbl2PrintHeight"), Facts());
  // One box in all, so no success message follows the error.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().icon, platform::MsgIcon::Error);
  // The label passed in closes the message, so the user can tell which value failed.
  EXPECT_TRUE(dialogs.Messages().front().text.endsWith(QStringLiteral("lbl2PrintHeight")));
}

}  // namespace
