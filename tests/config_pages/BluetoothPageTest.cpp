// The Bluetooth page against the simulated printer: the key protocol's text
// fields and MAC buffer, the text protocol's words, what is never written, and
// the switch that governs the other controls.
#include "InterfaceWorld.h"
#include "config_pages/BluetoothPage.h"

namespace {

// Ties the shared interface world to the Bluetooth page's own functions. A test starts a model,
// fills the simulated printer by Key or Text depending on the model's protocol, reads into state,
// may change the controls, and compares the commands that Write returns.
class BluetoothPage : public InterfaceWorld<config::BluetoothPageState, config::BluetoothPageEnv> {
 protected:
  // The model decides which protocol and rows the page uses; "-Factory" among the arguments brings
  // in the rows offered in factory mode only.
  void StartModel(const char* model, const QStringList& args = {}) {
    StartPage(QString::fromLatin1(model), &config::BluetoothModelEnv, &config::ApplyBluetoothModelLists, args);
  }
  bool Read() { return ReadWith(&config::ReadBluetoothPage); }
  QStringList Write() { return WriteWith(&config::WriteBluetoothPage); }
  QStringList Mac() const { return Texts(state.mac); }
};

TEST_F(BluetoothPage, BinaryModelReadsFieldsAndWritesThemBackInOrder) {
  StartModel("Cassum C1");
  // Key values are given as hex; the name and password go in as whole fields, as the printer would
  // hold them.
  Key(0x008A, "00");
  Key(0x0068, Field("Desk-2").toHex());
  Key(0x0069, Field("4321").toHex());
  Key(0x006A, "01");
  Key(0x006B, "A0B1C2D3E4F5");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(tally->Count(), 5);
  // The caption comes from the model's own switch list, not from a fixed word. Byte 00 is the
  // list's second line, whereas for pairing below it is 01 that selects index 1.
  EXPECT_EQ(state.btSwitch.Text(), env.switchList.size() > 1 ? valuelists::LineCaption(env.switchList[1]) : QString());
  EXPECT_EQ(state.name.text, QStringLiteral("Desk-2"));
  EXPECT_EQ(state.password.text, QStringLiteral("4321"));
  EXPECT_EQ(state.simplePairing.index, 1);
  EXPECT_EQ(Mac(), QStringList({"A0", "B1", "C2", "D3", "E4", "F5"}));
  // The order is that of the page, not of the key numbers: pairing (0x006A) goes out before the
  // password (0x0069). Name and password are sent as full 32-byte fields, and they are written
  // although the switch was read as off. The MAC address is not among the commands.
  EXPECT_EQ(Write(), QStringList({"setkey 0x008A/1=00 z1", "setkey 0x0068/32=" + FieldHex("Desk-2") + " z1",
                                  "setkey 0x006A/1=01 z1", "setkey 0x0069/32=" + FieldHex("4321") + " z1"}));
}

TEST_F(BluetoothPage, TextModelReadsWordsAndKeepsTheNamesCase) {
  // This model offers its switch in factory mode only; without the argument there would be no
  // bt_switch to read or write.
  StartModel("Gorran M3", {QStringLiteral("-Factory")});
  Text("bt_switch", "on");
  Text("bt_name", "Shelf B");
  Text("bt_pwd", "1234");
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(state.name.text, QStringLiteral("Shelf B"));
  EXPECT_EQ(state.simplePairing.index, -1);  // the text protocol has none: the choice stays
  // Blanks at both ends are cut before sending, the one inside the name stays, and so do the
  // capitals.
  state.name.text = QStringLiteral("  Shelf C ");
  EXPECT_EQ(Write(), QStringList({"setval bt_switch on", "setval bt_name Shelf C", "setval bt_pwd 1234"}));
  // Looks at what the printer stored as well, since the command text alone would not show a value
  // changed on arrival.
  EXPECT_EQ(sim->Printer().Text("bt_name"), QByteArray("Shelf C"));
}

TEST_F(BluetoothPage, FailedRowsAreNotedAndLeaveTheirControls) {
  // Started without factory mode, so the switch is not read and the error text holds the lines of
  // the two silent rows alone.
  StartModel("Gorran M3");
  sim::Faults faults;
  faults.silentTextKeys = {"bt_name", "bt_pwd"};
  sim->Printer().SetFaults(faults);
  state.name.text = QStringLiteral("kept");
  EXPECT_FALSE(Read());
  // One line per failed row, in page order, each closed by its own line break.
  EXPECT_EQ(tally->ErrorText(),
            core::CaptionAndText(QStringLiteral("lblBTName"), core::Language().errReadData) + "\r\n" +
                core::CaptionAndText(QStringLiteral("lblBTPWD"), core::Language().errReadData) + "\r\n");
  // A failed name read leaves the old text in place; an unanswered password is cleared instead,
  // see UnansweredPassword.
  EXPECT_EQ(state.name.text, QStringLiteral("kept"));
}

TEST_F(BluetoothPage, TheMacAddressIsReadButNeverWritten) {
  StartModel("Cassum C1");
  Read();
  // The edits are changed after the read, so even a MAC address that differs from the printer's
  // must not cause a write.
  Type(state.mac, {"11", "22", "33", "44", "55", "66"});
  EXPECT_FALSE(Write().join(u'|').contains(QStringLiteral("0x006B")));
}

TEST_F(BluetoothPage, AFailedBinaryMacReadKeepsTheEditsAndAddsNoLine) {
  StartModel("Cassum C1");
  Type(state.mac, {"11", "22", "33", "44", "55", "66"});
  sim::Faults faults;
  faults.silentKeyNumbers = {0x006B};
  sim->Printer().SetFaults(faults);
  // A silent MAC key does not make the read fail, and the edits keep what they showed.
  EXPECT_TRUE(Read());
  EXPECT_EQ(Mac(), QStringList({"11", "22", "33", "44", "55", "66"}));
}

struct UnansweredPasswordCase {
  const char* name;
  const char* model;
  bool byKey;  // by key an unanswered password is no failed read
};

// BluetoothPage already brings the gtest fixture base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class UnansweredPassword : public BluetoothPage, public ::testing::WithParamInterface<UnansweredPasswordCase> {};

// An old password left in the edit would look like this printer's own and be sent to it by the
// next write. The edit is therefore emptied, and an empty, unread password is left out of the
// commands.
TEST_P(UnansweredPassword, ShowsNothingAndIsNotWrittenBack) {
  const UnansweredPasswordCase& c = GetParam();
  StartModel(c.model);
  state.password.text = QStringLiteral("9876");  // from an earlier printer
  sim::Faults faults;
  if (c.byKey) faults.silentKeyNumbers = {0x0069};
  else faults.silentTextKeys = {"bt_pwd"};
  sim->Printer().SetFaults(faults);
  EXPECT_EQ(Read(), c.byKey) << tally->ErrorText().toStdString();
  EXPECT_TRUE(state.password.text.isEmpty());
  // The printer answers again before the write, so a missing command means that the page left it
  // out and not that the printer was silent.
  sim->Printer().SetFaults({});
  const QString sent = Write().join(u'|');
  EXPECT_FALSE(sent.contains(QStringLiteral("0x0069")));
  EXPECT_FALSE(sent.contains(QStringLiteral("bt_pwd")));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnansweredPassword,
                         ::testing::Values(UnansweredPasswordCase{"ByKey", "Cassum C1", true},
                                           UnansweredPasswordCase{"ByText", "Gorran M3", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BluetoothPage, UntickedRowsAreNotWritten) {
  StartModel("Cassum C1");
  Read();
  // These four flags cover every row the page writes, so with all of them off not a single command
  // may remain.
  for (const char* flag : {"chkRwFlag_BtSwitch", "chkRwFlag_BtName", "chkRwFlag_BtSimplePairing", "chkRwFlag_BtPwd"})
    state.flags.ticked.insert(QString::fromLatin1(flag), false);
  EXPECT_EQ(Write(), QStringList());
}

// A double quote cannot be sent in a text value. The refusal names the row by its caption but must
// not repeat the password, which would otherwise be readable in the message.
TEST_F(BluetoothPage, AnUnsendablePasswordStopsTheWrite) {
  StartModel("Gorran M3");
  Read();
  state.password.text = QStringLiteral("1\"34");
  const QStringList refusals = RefusalsOf(&config::WriteBluetoothPage);
  ASSERT_EQ(refusals.size(), 1);
  EXPECT_TRUE(refusals.front().startsWith(QStringLiteral("lblBTPWD: ")));
  EXPECT_FALSE(refusals.front().contains(QStringLiteral("1\"34")));
}

struct SwitchCase {
  const char* name;
  const char* model;
  bool factory;  // the model offers its switch in factory mode only
  int choice;    // 0 on, 1 off
  bool enabled;
};

class BtSwitch : public BluetoothPage, public ::testing::WithParamInterface<SwitchCase> {};

// Selects the choice directly and calls the change handler by hand, so the result depends on the
// model, the mode and the choice, with no printer read involved.
TEST_P(BtSwitch, GovernsNamePasswordAndPairing) {
  StartModel(GetParam().model, GetParam().factory ? QStringList{QStringLiteral("-Factory")} : QStringList{});
  state.btSwitch.Select(GetParam().choice);
  config::BtSwitchChanged(state, env);
  EXPECT_EQ(state.name.enabled, GetParam().enabled);
  EXPECT_EQ(state.password.enabled, GetParam().enabled);
  EXPECT_EQ(state.simplePairing.enabled, GetParam().enabled);
}

// A switch the model does not offer (outside factory mode) is never read and
// shows nothing: it locks nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BtSwitch,
                         ::testing::Values(SwitchCase{"On", "Gorran M3", true, 0, true},
                                           SwitchCase{"Off", "Gorran M3", true, 1, false},
                                           SwitchCase{"OffByKey", "Cassum C1", false, 1, false},
                                           SwitchCase{"NotOffered", "Gorran M3", false, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The switch that locks its models' rows leaves every other model's rows as
// they are: enabled ones stay enabled after "off", disabled ones after "on".
TEST_F(BluetoothPage, OtherModelsKeepTheirControlsWhateverTheSwitch) {
  StartModel("Gorran M3", {QStringLiteral("-Factory")});
  state.btSwitch.Select(1);
  config::BtSwitchChanged(state, env);
  ASSERT_FALSE(state.name.enabled) << "the switch's own model";
  // Only the environment is taken anew; state carries over with the rows locked by the first
  // model, as when the user changes models on an open page.
  SelectModel(QStringLiteral("Gorran M4"));
  env = TakeEnv();
  // Each pair is the reverse of what a governing switch would do: off with enabled rows, on with
  // disabled ones. A handler that still acted for this model would flip them.
  for (const auto& [choice, enabled] : {std::pair{1, true}, {0, false}}) {
    state.name.enabled = state.password.enabled = state.simplePairing.enabled = enabled;
    state.btSwitch.Select(choice);
    config::BtSwitchChanged(state, env);
    EXPECT_EQ(state.name.enabled, enabled) << choice;
    EXPECT_EQ(state.password.enabled, enabled) << choice;
    EXPECT_EQ(state.simplePairing.enabled, enabled) << choice;
  }
}

}  // namespace
