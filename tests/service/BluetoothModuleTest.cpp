// The Bluetooth module's functions at the simulated printer: the rows a model
// shows, reading up to the first silent row, the mask check that governs the
// writing, the service-mask dialog's own read and write, and the module
// commands, with the port closed after each.
#include "core/SharedTexts.h"
#include "program/LanguageWorld.h"
#include "service/BluetoothModule.h"
#include "ServiceTestEnv.h"
#include "support/DialogTexts.h"

namespace {

using namespace service;

// These tests call the module's functions directly, without a dialog or its job runner. The
// result, the frames and the boxes are therefore complete as soon as a call returns.
class BluetoothModule : public LanguageWorld {
 protected:
  void StartModel(const char* model) {
    Start(QLatin1String(model), 2);
    sim->Log().Clear();
  }
  QStringList InfoBoxes() const { return testenv::MessageTexts(dialogs, platform::MsgIcon::Information); }
  static QString Shared(const char* key) { return core::SharedText(QLatin1String(key)); }
  // The profile is taken from the current context, so StartModel has to come first.
  static catalog::ProfilePtr Model() { return testenv::ContextServiceEnv().model; }
};

TEST_F(BluetoothModule, ReadsTheShownRowsInOrderWithTheMaskUpperCased) {
  StartModel("Gorran M6");
  // The result is tested before use because it is empty when the port did not open. With an open
  // port it holds the values, and lineFailed tells a broken line from a printer that merely gave
  // no answer.
  const auto values = ReadBtFunctions(*Model(), testenv::ContextDevice());
  ASSERT_TRUE(values);
  EXPECT_FALSE(values->lineFailed);
  // A map says nothing about the order of asking, which is why the frames are compared separately
  // below.
  EXPECT_EQ(values->values, (QMap<BtRow, QString>{{BtRow::SimplePairing, "enable"},
                                                  {BtRow::RandomAddr, "disable"},
                                                  {BtRow::Svcmask, "AB12"},
                                                  {BtRow::Version, "BTM V2.07"}}));
  EXPECT_EQ(TakeFrames(), (QStringList{"getval bt_simple_pairing", "getval bt_randomaddr", "getval bt_svcmask",
                                       "getval bt_get_version"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(BluetoothModule, ReadingStopsAtTheFirstRowThatGivesNothing) {
  StartModel("Gorran M6");
  sim::Faults faults;
  // The second of four rows is silenced. Its question still goes out but adds no entry, and the
  // mask and version are not asked. The caller learns of this from the missing keys alone, since
  // no message is shown.
  faults.silentTextKeys = {"bt_randomaddr"};
  sim->Printer().SetFaults(faults);
  const auto values = ReadBtFunctions(*Model(), testenv::ContextDevice());
  ASSERT_TRUE(values);
  EXPECT_FALSE(values->lineFailed) << "a silent printer answers";
  EXPECT_EQ(values->values, (QMap<BtRow, QString>{{BtRow::SimplePairing, "enable"}}));
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(TakeFrames(), (QStringList{"getval bt_simple_pairing", "getval bt_randomaddr"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(BluetoothModule, AModelWithOnlyTheMaskRowReadsOnlyTheMask) {
  StartModel("Gorran M3");
  const auto values = ReadBtFunctions(*Model(), testenv::ContextDevice());
  ASSERT_TRUE(values);
  EXPECT_EQ(values->values, (QMap<BtRow, QString>{{BtRow::Svcmask, "AB12"}}));
  // This model's other two features are commands with a button, not values, so they raise no
  // question.
  EXPECT_EQ(TakeFrames(), QStringList{"getval bt_svcmask"});
}

TEST_F(BluetoothModule, WritesTheShownRowsThenRestarts) {
  StartModel("Dorrin D6-B");
  // The map holds more than this model shows and a mask with spaces round it. The writer goes by
  // the model's rows, so the random address is dropped, and it trims the mask, so " 9f3c " goes
  // out as "9f3c".
  EXPECT_EQ(
      WriteBtFunctions(testenv::ContextServiceEnv(), testenv::ContextDevice(),
                       {{BtRow::MultiConn, "disable"}, {BtRow::Svcmask, " 9f3c "}, {BtRow::RandomAddr, "enable"}}),
      BtWrite::Written);
  EXPECT_EQ(TakeFrames(), (QStringList{"setval bt_multiconn disable", "setval bt_svcmask 9f3c", "do reset_printer"}))
      << "the random-address row is not shown for this model";
  EXPECT_EQ(sim->Printer().Text("bt_multiconn"), "disable");
  EXPECT_EQ(InfoBoxes(), QStringList{Text("msgSSC") + "\r\n" + Text("msgSRP")});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

// Two ways to fail the check: a mask of three characters, and no mask in the map at all. As the
// model shows the row, a missing mask counts as invalid too. In both calls the multi-connection
// switch stays unsent.
TEST_F(BluetoothModule, TheMaskCheckGovernsTheWritingOnlyWhereTheRowIsShown) {
  StartModel("Dorrin D6-B");
  EXPECT_EQ(WriteBtFunctions(testenv::ContextServiceEnv(), testenv::ContextDevice(),
                             {{BtRow::MultiConn, "enable"}, {BtRow::Svcmask, "ab1"}}),
            BtWrite::MaskInvalid);
  EXPECT_EQ(WriteBtFunctions(testenv::ContextServiceEnv(), testenv::ContextDevice(), {{BtRow::MultiConn, "enable"}}),
            BtWrite::MaskInvalid);
  EXPECT_TRUE(TakeFrames().isEmpty());
  // This builds a list of two equal texts, one for each refused call.
  EXPECT_EQ(InfoBoxes(), QStringList(2, Shared("Lang_bt_svcmask_IsNotValid")));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(BluetoothModule, AModelWithoutTheMaskRowWritesWithoutOne) {
  StartModel("Ketra K1-B");
  // The mask is missing from the map here as well, but this model has no mask row, so the check
  // doesn't apply and the switch is written.
  EXPECT_EQ(
      WriteBtFunctions(testenv::ContextServiceEnv(), testenv::ContextDevice(), {{BtRow::SimplePairing, "disable"}}),
      BtWrite::Written);
  EXPECT_EQ(TakeFrames(), (QStringList{"setval bt_simple_pairing disable", "do reset_printer"}));
}

// A mask the command line or the code page cannot carry would reach the
// module as '?' or stop the line after the switches went out: both writers
// refuse it with its reason before anything is sent.
TEST_F(BluetoothModule, AMaskThatCannotBeSentAsTypedIsRefusedBeforeAnythingGoesOut) {
  // Both masks have four characters, so it isn't the length that refuses them. The first fails on
  // a letter outside the code page, the second on the quotation mark.
  const std::pair<QString, const char*> cases[] = {
      {QStringLiteral("abЖd"), "Lang_Err_TextNotInCodePage"},
      {QStringLiteral("ab\"d"), "Lang_Err_TextNotSendable"},
  };
  StartModel("Dorrin D6-B");
  for (const auto& [mask, why] : cases) {
    dialogs.Clear();
    EXPECT_EQ(WriteBtFunctions(testenv::ContextServiceEnv(), testenv::ContextDevice(),
                               {{BtRow::MultiConn, "enable"}, {BtRow::Svcmask, mask}}),
              BtWrite::MaskInvalid)
        << why;
    EXPECT_FALSE(WriteBtSvcmask(testenv::ContextServiceEnv(), testenv::ContextDevice(), mask)) << why;
    EXPECT_TRUE(TakeFrames().isEmpty()) << why;
    // One box comes from each of the two writers. These refusals are errors with their own reason,
    // whereas a mask of the wrong length is reported in an information box.
    EXPECT_EQ(ErrorBoxes(), QStringList(2, Text(why)));
    EXPECT_TRUE(InfoBoxes().isEmpty()) << why;
  }
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(BluetoothModule, TheServiceMaskDialogReadsAndWritesTheMaskAlone) {
  StartModel("Gorran M3");
  EXPECT_FALSE(WriteBtSvcmask(testenv::ContextServiceEnv(), testenv::ContextDevice(), QStringLiteral("ab1")));
  EXPECT_TRUE(TakeFrames().isEmpty());
  EXPECT_TRUE(WriteBtSvcmask(testenv::ContextServiceEnv(), testenv::ContextDevice(), QStringLiteral("c0de")));
  // The mask was written in lower case and comes back in upper case, so a caller comparing the two
  // must ignore case.
  EXPECT_EQ(ReadBtSvcmask(testenv::ContextDevice()), QStringLiteral("C0DE"));
  EXPECT_EQ(TakeFrames(), (QStringList{"setval bt_svcmask c0de", "do reset_printer", "getval bt_svcmask"}));
  EXPECT_EQ(InfoBoxes(), (QStringList{Shared("Lang_bt_svcmask_IsNotValid"),
                                      Shared("Lang_Word_Set") + Shared("Lang_Word_Success") +
                                          Shared("Lang_Word_Exclamation")}));
  sim::Faults faults;
  faults.silentTextKeys = {"bt_svcmask"};
  sim->Printer().SetFaults(faults);
  // ReadBtSvcmask has three outcomes: the mask, an empty text when the port opened but no mask
  // came, and nullopt when the port did not open, as checked further down. A caller must keep the
  // last two apart.
  EXPECT_EQ(ReadBtSvcmask(testenv::ContextDevice()), QString()) << "opened, but no mask came";
  EXPECT_EQ(sim->OpenConnections(), 0);
  sim->RefuseOpens(true);
  EXPECT_FALSE(WriteBtSvcmask(testenv::ContextServiceEnv(), testenv::ContextDevice(), QStringLiteral("c0de")));
  EXPECT_FALSE(ReadBtFunctions(*Model(), testenv::ContextDevice()));
  EXPECT_EQ(ReadBtSvcmask(testenv::ContextDevice()), std::nullopt);
  // One error for each of the three calls made while opening is refused. The count also shows that
  // the silent read before them raised none.
  EXPECT_EQ(ErrorBoxes().size(), 3);
}

TEST_F(BluetoothModule, TheModuleCommands) {
  StartModel("Gorran M3");
  EnterBtUpdateMode(testenv::ContextServiceEnv(), testenv::ContextDevice());
  ResetBtParameters(testenv::ContextServiceEnv(), testenv::ContextDevice());
  // Only the parameter reset restarts the printer; the update mode must not be followed by a
  // restart command.
  EXPECT_EQ(TakeFrames(), (QStringList{"do bt_enter_ota", "do bt_para_reset", "do reset_printer"}));
  EXPECT_EQ(InfoBoxes(), (QStringList{Shared("Lang_EnterOTAUpdate"), Shared("Lang_bt_ParaReseted")}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

}  // namespace
