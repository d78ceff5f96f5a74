// The serial page against the simulated printer: what each protocol reads into
// the combos and writes back, in the page's order, and the parity that keeps
// its meaning both ways whatever language the captions are in.
#include "InterfaceWorld.h"
#include "config_pages/SerialPage.h"

namespace {

// StartModel has to run first in a test, because it prepares the state, the env and the simulator
// that Read and Write then use. Values placed with Text or Key reach the combos through Read, and
// Write returns the frames sent, described as text, so a test can compare both directions as plain
// lists.
class SerialPage : public InterfaceWorld<config::SerialPageState, config::SerialPageEnv> {
 protected:
  void StartModel(const char* model) {
    StartPage(QString::fromLatin1(model), &config::SerialModelEnv, &config::ApplySerialModelLists);
    // These two lists are filled by hand once the page has started, and their order matters to the
    // tests: baudRate.Select(0) means 9600 and dataBits.Select(1) means 8.
    state.baudRate.items = {"9600", "19200", "38400", "57600", "115200"};
    state.dataBits.items = {"7", "8"};
  }
  bool Read() { return ReadWith(&config::ReadRs232Page); }
  QStringList Write() { return WriteWith(&config::WriteRs232Page); }
  // The order is that of the expected write frames, so a Shown list and a Write list can be
  // compared item by item.
  QStringList Shown() const {
    return {state.baudRate.Text(), state.dataBits.Text(), state.parity.Text(), state.flowControl.Text(),
            state.stopBits.Text()};
  }
};

TEST_F(SerialPage, TextModelReadsWordsAndWritesThemBack) {
  StartModel("Arvel A4-R");
  // Only the first pair spells out its type; the braces after it take theirs from that one. The
  // replies differ in case from the items on purpose: "ODD" has to find "Odd" and "rts/cts" has to
  // find "RTS/CTS".
  for (const auto& [key, value] : {std::pair<QByteArray, QByteArray>{"com_baud", "38400"}, {"com_wordlength", "7"},
                                   {"com_parity", "ODD"}, {"com_flow", "rts/cts"}, {"com_stopbits", "2"}})
    Text(key, value);
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->Count(), 5);
  EXPECT_EQ(Shown(), QStringList({"38400", "7", "Odd", "RTS/CTS", "2"}));
  EXPECT_EQ(Write(), QStringList({"setval com_baud 38400", "setval com_wordlength 7", "setval com_parity odd",
                                  "setval com_flow rts/cts", "setval com_stopbits 2"}));
  // The printer held "ODD" before the write, so finding "odd" shows that the command was carried
  // out and not just worded correctly.
  EXPECT_EQ(sim->Printer().Text("com_parity"), QByteArray("odd"));
}

TEST_F(SerialPage, BinaryModelReadsKeysAndWritesListValues) {
  StartModel("Pexa P6");
  // The bytes are stored lowest first: 00 C2 01 00 is 0x0001C200, which is 115200. The other four
  // settings take one byte each.
  Key(0x006C, "00C20100");  // 115200
  Key(0x006F, "07");
  Key(0x006D, "02");
  Key(0x0070, "01");
  Key(0x006E, "02");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(Shown(), QStringList({"115200", "7", "Even", "XON/XOFF", "2"}));
  // The number after the slash is the length in bytes, 4 for the baud rate and 1 for the rest. The
  // same bytes must go out as came in.
  EXPECT_EQ(Write(), QStringList({"setkey 0x006C/4=00C20100 z1", "setkey 0x006F/1=07 z1", "setkey 0x006D/1=02 z1",
                                  "setkey 0x0070/1=01 z1", "setkey 0x006E/1=02 z1"}));
}

// Parity captions come from the language file; the byte is the list value of
// the caption chosen, the same mapping the reader uses.
struct ParityCase {
  const char* name;
  QStringList captions;
  // An index into captions. It also equals the expected list value, since the test numbers the
  // list from 0.
  int chosen;
  const char* byte;
};

class BinaryParity : public SerialPage, public ::testing::WithParamInterface<ParityCase> {};

TEST_P(BinaryParity, IsWrittenFromTheListValue) {
  const ParityCase& c = GetParam();
  StartModel("Pexa P6");
  // The env list and the combo get the same captions in the same order, so caption i has list
  // value i in both. Old lines are cleared first, or the model's own captions would stay in the
  // list beside the new ones.
  env.parityList.clear();
  for (int i = 0; i < c.captions.size(); ++i) valuelists::AddLine(env.parityList, QString::number(i), c.captions[i]);
  state.parity.items = c.captions;
  state.parity.Select(c.chosen);
  config::WritePlan plan;
  // Four settings are marked as not ticked and parity gets no entry, yet parity is still written:
  // a flag without an entry counts as ticked. That leaves exactly one operation to look at.
  for (const char* flag : {"chkRwFlag_CommBaudRate", "chkRwFlag_CommDataBits", "chkRwFlag_CommFlowControl",
                           "chkRwFlag_CommStopBits"})
    state.flags.ticked.insert(QString::fromLatin1(flag), false);
  config::WriteRs232Page(state, env, plan);
  // This is an ASSERT because front() on an empty list is undefined; the test has to stop here if
  // nothing was planned.
  ASSERT_EQ(plan.Ops().size(), 1);
  EXPECT_EQ(plan.Ops().front().key, 0x006D);
  EXPECT_EQ(plan.Ops().front().number, QByteArray(c.byte).toInt());
  // Read back, the byte shows the same caption.
  TakeFrames();
  // The plan is sent only now, after its contents were checked, so that the simulated printer
  // holds the byte for the read below.
  config::SendPlan(plan);
  config::SerialPageState read = state;
  // The copy still has the chosen caption selected. Clearing it ensures that the text compared at
  // the end comes from the printer's byte.
  read.parity.Select(-1);
  config::ReadTally readTally;
  config::ReadRs232Page(read, env, readTally);
  EXPECT_EQ(read.parity.Text(), c.captions[c.chosen]);
}

// ChineseEven, traced: index 2 selects the third caption, its list value is "2", the byte written
// is 2, and reading 2 selects the third caption again. The English rows give the same bytes, so
// the caption's wording has no influence.
INSTANTIATE_TEST_SUITE_P(Cases, BinaryParity,
                         ::testing::Values(ParityCase{"EnglishOdd", {"None", "Odd", "Even"}, 1, "1"},
                                           ParityCase{"EnglishEven", {"None", "Odd", "Even"}, 2, "2"},
                                           ParityCase{"ChineseOdd", {"无", "奇校验", "偶校验"}, 1, "1"},
                                           ParityCase{"ChineseEven", {"无", "奇校验", "偶校验"}, 2, "2"},
                                           ParityCase{"ChineseNone", {"无", "奇校验", "偶校验"}, 0, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text protocol names parity in English; the captions may be in any
// language and keep the order none, odd, even.
struct TextParityCase {
  const char* name;
  QStringList captions;
  const char* reply;
  // The index of the caption that the reply must select.
  int shown;
  const char* word;
};

class TextParity : public SerialPage, public ::testing::WithParamInterface<TextParityCase> {};

TEST_P(TextParity, IsShownAndWrittenByTheItemsWord) {
  const TextParityCase& c = GetParam();
  StartModel("Arvel A4-R");
  // The captions must be replaced before the read, because the reply is matched to an item
  // position. With the French ones "even" selects index 2, "Paire", and the write turns that back
  // into "even".
  state.parity.items = c.captions;
  Text("com_parity", c.reply);
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(state.parity.Text(), c.captions[c.shown]);
  for (const char* flag : {"chkRwFlag_CommBaudRate", "chkRwFlag_CommDataBits", "chkRwFlag_CommFlowControl",
                           "chkRwFlag_CommStopBits"})
    state.flags.ticked.insert(QString::fromLatin1(flag), false);
  EXPECT_EQ(Write(), QStringList{QStringLiteral("setval com_parity ") + QLatin1String(c.word)});
  EXPECT_EQ(sim->Printer().Text("com_parity"), QByteArray(c.word));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextParity,
                         ::testing::Values(TextParityCase{"English", {"None", "Odd", "Even"}, "ODD", 1, "odd"},
                                           TextParityCase{"French", {"Aucune", "Impaire", "Paire"}, "even", 2, "even"},
                                           TextParityCase{"Chinese", {"无", "奇校验", "偶校验"}, "none", 0, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text model whose writes go by key (the legacy dialect) may show the
// words while its list holds the captions of the user's language.
TEST_F(SerialPage, AWordChosenUnderTheLegacyDialectGoesAsItsItemsByte) {
  StartModel("Arvel A4-R");
  // The same model writes parity with setval in the tests above; with this switched on, the plan
  // holds an operation on key 0x006D instead.
  env.legacyDialect = true;
  env.parityList.clear();
  const QStringList chinese{"无", "奇校验", "偶校验"};
  for (int i = 0; i < chinese.size(); ++i) valuelists::AddLine(env.parityList, QString::number(i), chinese[i]);
  // The combo shows English words while the list holds Chinese captions, so looking up "Even" in
  // the list finds nothing. The value has to come from the item's place: index 2 gives byte 2.
  state.parity.items = {"None", "Odd", "Even"};
  state.parity.Select(2);
  config::WritePlan plan;
  for (const char* flag : {"chkRwFlag_CommBaudRate", "chkRwFlag_CommDataBits", "chkRwFlag_CommFlowControl",
                           "chkRwFlag_CommStopBits"})
    state.flags.ticked.insert(QString::fromLatin1(flag), false);
  config::WriteRs232Page(state, env, plan);
  ASSERT_EQ(plan.Ops().size(), 1);
  EXPECT_EQ(plan.Ops().front().key, 0x006D);
  EXPECT_EQ(plan.Ops().front().number, 2);
}

TEST_F(SerialPage, ABaudRateOfOneByteFailsTwoBytesAreEnough) {
  StartModel("Pexa P6");
  // Lowest byte first, 80 25 00 00 is 0x2580, or 9600. Cut to one byte only 80 is left and the
  // read fails; cut to two bytes, 80 25 still makes 9600.
  Key(0x006C, "80250000");
  sim::Faults faults;
  faults.shortKeyReplyBytes = 1;
  sim->Printer().SetFaults(faults);
  // A known choice is set before the failing read, to show that a failure leaves the combo alone.
  state.baudRate.Select(0);
  EXPECT_FALSE(Read());
  EXPECT_TRUE(tally->ErrorText().startsWith(QStringLiteral("lblBaudRate")));
  EXPECT_EQ(state.baudRate.Text(), QStringLiteral("9600"));  // as it was
  faults.shortKeyReplyBytes = 2;
  sim->Printer().SetFaults(faults);
  // Cleared so that 9600 can only reappear by being read from the two bytes.
  state.baudRate.Select(-1);
  Read();
  EXPECT_EQ(state.baudRate.Text(), QStringLiteral("9600"));
}

TEST_F(SerialPage, AValueNoItemHoldsIsShownUnknownAndNotWrittenBack) {
  StartModel("Arvel A4-R");
  Text("com_baud", "4800");
  Read();
  // 4800 is not among the items from StartModel. No item is selected and the printer's text is
  // kept apart in unknown, so the write has no choice to send and skips the setting.
  EXPECT_EQ(state.baudRate.index, -1);
  EXPECT_EQ(state.baudRate.unknown, QStringLiteral("4800"));
  EXPECT_FALSE(Write().join(u'|').contains(QStringLiteral("com_baud")));
}

TEST_F(SerialPage, WithoutTheDataBitsFeatureOnlyTheBaudRateIsWritten) {
  StartModel("Arvel A2");
  Read();
  // Both combos get a valid choice, so their absence from the write is due to the model and not to
  // an empty selection.
  state.dataBits.Select(1);
  state.parity.Select(1);
  EXPECT_EQ(Write(), QStringList({"setval com_baud 9600"}));
}

TEST_F(SerialPage, ModelsOfTheFirstKeyListReadFlowAndStopBitsByKeyAndWriteNothing) {
  StartModel("Cassum C1");
  printer::CurrentSession().SetProtocolMode(2);
  Text("com_baud", "19200");
  Key(0x0070, "04");
  Read();
  // The frames are taken before Write runs, so the list holds what was sent up to and including
  // the read. Baud rate is asked for by name, flow control and stop bits by one-byte keys.
  const QStringList frames = Describe(TakeFrames());
  EXPECT_TRUE(frames.contains(QStringLiteral("getkey 0x0070/1")));
  EXPECT_TRUE(frames.contains(QStringLiteral("getkey 0x006E/1")));
  EXPECT_TRUE(frames.contains(QStringLiteral("getval com_baud")));
  EXPECT_EQ(Write(), QStringList());
}

TEST_F(SerialPage, AModelWithoutAnOwnSerialPortReadsAndWritesNothing) {
  StartModel("Cassum C5");
  // Frames left from starting the model are dropped, so that the later list shows what Read itself
  // sent. Having nothing to read counts as success, with a tally of 0.
  TakeFrames();
  EXPECT_TRUE(Read());
  EXPECT_EQ(tally->Count(), 0);
  EXPECT_EQ(Describe(TakeFrames()), QStringList());
  EXPECT_EQ(Write(), QStringList());
}

}  // namespace
