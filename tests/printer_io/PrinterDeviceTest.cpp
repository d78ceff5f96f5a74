// The device object: its own port state and boxes, its command lines and
// reads, the parameter accessors in both protocols, and its CRC-32.
#include <QFile>
#include <functional>

#include "PrinterIoFixture.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/PrinterIoTexts.h"

using namespace printer;

namespace {

using namespace catalog;

namespace dev = platform::device;
// Must stay above kAccessorCases: that table calls DeviceLine while it is being built, and objects
// in one source file are initialised in the order they are defined.
const QByteArray kDevicePrefix = Hex("1B1C2620563120");
// Gives the exact bytes of one text command: prefix, text, carriage return and line feed.
QByteArray DeviceLine(const char* text) { return kDevicePrefix + QByteArray(text) + "\r\n"; }

class DevPrtTest : public PrinterIoTest {
 protected:
  void SetUp() override {
    PrinterIoTest::SetUp();
    PrtLibClosePort();
    device.ClearRecords();
    // Each text comes back as its own key in angle brackets, so the tests check which text was
    // asked for without depending on a language.
    SetSharedTextLookup([](const QString& key) { return QStringLiteral("<%1>").arg(key); });
  }
  // Made anew for each test. Its PortIsOpen and LastResult are separate from the session's state.
  PrinterDevice d;
};

// The device object tracks the port by itself: PortIsOpen is -1 while open and 0 while closed, and
// repeated calls in the same state do not reach the library.
TEST_F(DevPrtTest, OpenIfClosedOpensOnceAndCloseIfOpenClosesOnce) {
  EXPECT_TRUE(d.OpenIfClosed(true));
  EXPECT_EQ(d.PortIsOpen, -1);
  EXPECT_TRUE(d.OpenIfClosed(true)) << "already open: no library call";
  EXPECT_EQ(device.Opens(), 1);
  d.CloseIfOpen(true);
  EXPECT_EQ(d.PortIsOpen, 0);
  d.CloseIfOpen(true);
  EXPECT_EQ(device.Closes(), 1) << "closed once only";
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The same failing open is tried twice. With the box switched off, the status is left in
// LastResult and nothing is shown; the text variant with the box on hands the message to the
// caller and shows it too.
TEST_F(DevPrtTest, FailedOpenWithoutBoxKeepsTheStatus) {
  device.SetOpenStatus(dev::kErrOpenFailed);
  EXPECT_FALSE(d.OpenIfClosed(false));
  EXPECT_EQ(d.PortIsOpen, 0);
  EXPECT_EQ(d.LastResult, dev::kErrOpenFailed);
  EXPECT_TRUE(dialogs.Messages().empty());
  QString err;
  EXPECT_FALSE(d.OpenIfClosedText(err, true));
  EXPECT_EQ(err, QStringLiteral("<_Err_OpenPort>"));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].title, QStringLiteral("<_MSG_Title_Error>"));
  EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("<_Err_OpenPort>"));
}

// The lock flag is turned on after the open, so the open took no lock and the close stops at its
// unlock step. The device is not closed, hence PortIsOpen has to stay at -1.
TEST_F(DevPrtTest, FailedCloseShowsItsBoxAndStaysOpen) {
  ASSERT_TRUE(d.OpenIfClosed(true));
  CurrentSession().SetUsesTaskLock(true);  // no lock is held, so the unlock before the close fails
  QString err;
  d.CloseIfOpenText(err, true);
  EXPECT_EQ(d.PortIsOpen, -1);
  EXPECT_EQ(d.LastResult, dev::kErrLockFailed);
  EXPECT_EQ(err, QStringLiteral("<Lang_Word_ClosePortFail>"));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("<Lang_Word_ClosePortFail>"));
  EXPECT_EQ(device.Closes(), 0);
}

TEST_F(DevPrtTest, NoHandleAnswersMinusSix) {
  PrtLibDestroy();
  EXPECT_EQ(d.PortOpen(QStringLiteral("USB")), -6);
  EXPECT_EQ(device.Opens(), 0);
}

// The count covers the raw bytes and the text leaves out zeros: the reply 31 00 32 gives count 3
// and text "12".
TEST_F(DevPrtTest, GetValReadsTheWholeReplyOnceAfterThePause) {
  ASSERT_TRUE(d.OpenIfClosed(true));
  device.ReplyToNextWrite({{10, Hex("310032")}});
  std::int32_t count = 0;
  QString text;
  d.GetVal(CmdName_printer, count, text);
  EXPECT_EQ(text, QStringLiteral("12"));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(device.Written(), DeviceLine("getval \"printer\""));
  EXPECT_EQ(device.ReadOffsets(start).front(), 10) << "the USB pause before the read ends at the NUL";
  // The second reply is on its way, but its read fails, and the "12" from the first call must not
  // survive in the text.
  device.FailReadsAfter(0, dev::kErrReadFailed);
  device.ReplyToNextWrite({{10, "99"}});
  // The name is passed with its quotes included, since the command line carries the name in
  // quotes.
  d.GetVal(QStringLiteral("\"model\""), count, text);
  EXPECT_TRUE(text.isEmpty());
}

// The port kind picks the pause and the tag matters for USB alone: 20 ms with "DL", 50 without.
// Network ports wait 250 ms with or without the tag, LPT 300 and COM 50.
TEST_F(DevPrtTest, WaitBeforeReplyFollowsTheCurrentPort) {
  const std::tuple<const char*, const char*, int> cases[] = {{"NET,10.0.0.1,9100", "DL", 250},
                                                             {"NET,10.0.0.1", "", 250},
                                                             {"LPT1", "", 300},
                                                             {"USB", "DL", 20},
                                                             {"USB", "", 50},
                                                             {"COM2,9600", "", 50}};
  for (const auto& [port, tag, ms] : cases) {
    CurrentSession().SetPortDescriptor(QString::fromLatin1(port));
    // The difference is taken per row because the clock runs on through the loop. It is virtual
    // time, so the waits do not slow the test.
    const auto before = clock.ElapsedMs();
    d.WaitBeforeReply(QString::fromLatin1(tag));
    EXPECT_EQ(static_cast<int>(clock.ElapsedMs() - before), ms) << port << " " << tag;
  }
}

// The blank check sits between opening and closing: the value is refused with 0 and nothing is
// written, yet the port goes through one full cycle.
TEST_F(DevPrtTest, BlankValueSendsNothingButStillOpensAndCloses) {
  EXPECT_EQ(d.SetEthSwitch(true, QStringLiteral("   ")), 0);
  EXPECT_TRUE(device.Writes().isEmpty());
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(device.Closes(), 1);
}

// With true, the action opens the port, sends and closes again. With false it works on the port
// the caller has opened, so the three later commands follow one another on one connection.
TEST_F(DevPrtTest, ActionsOpenSendAndClose) {
  d.DoResetPrinter(true);
  EXPECT_EQ(device.Written(), DeviceLine("do \"reset_printer\""));
  EXPECT_EQ(d.LastResult, 0);
  EXPECT_EQ(d.PortIsOpen, 0);
  EXPECT_EQ(device.Closes(), 1);
  device.ClearRecords();
  ASSERT_TRUE(d.OpenIfClosed(false));
  d.DoFormatDisk(false);
  d.DoBtEnterOta(false);
  d.DoBtParamReset(false);
  EXPECT_EQ(device.Written(), DeviceLine("do \"fs_fatfs_format_disk\"") + DeviceLine("do \"bt_enter_ota\"") +
                                  DeviceLine("do \"bt_para_reset\""));
  device.SetWriteStatus(dev::kErrWriteFailed);
  // DoCmd passes the write failure back as false and keeps the status in LastResult.
  EXPECT_FALSE(d.DoCmd(CmdName_dfu, false));
  EXPECT_EQ(d.LastResult, dev::kErrWriteFailed);
}

// On a silent printer a single empty read ends the drain. The second part queues 1 MiB, sixteen
// times the 64 KiB limit, so there it must be the bound that ends it and not an empty read.
TEST_F(DevPrtTest, DrainStopsAtTheFirstEmptyReadAndIsBounded) {
  ASSERT_TRUE(d.OpenIfClosed(false));
  d.DrainInput(100);
  EXPECT_EQ(device.Reads().size(), 1);
  device.ClearRecords();
  device.Deliver(0, QByteArray(1 << 20, 'x'));
  d.DrainInput(100);
  EXPECT_LE(device.Reads().size(), 513) << "stops after 64 KiB of a printer that keeps talking";
  // Covers both drains, since virtual time starts at 0 and is not reset in between.
  EXPECT_EQ(clock.ElapsedMs(), 0u) << "no pauses";
}

TEST_F(DevPrtTest, LoggedWriteLeavesAHexLineInTheDebugLog) {
  // Written before the environment is built below, which also supplies the name of the log file.
  env.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
  core::ProgramEnvironment& environment = core::Context().Emplace<core::ProgramEnvironment>(true, true);
  ASSERT_TRUE(d.OpenIfClosed(false));
  EXPECT_TRUE(d.DoCmd(CmdName_dfu, true));
  QFile log(environment.GetLogFileName());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray content = log.readAll();
  // The log numbers the bytes from 0 in hex. Entries 0 to 6 are the seven prefix bytes, and 7:64
  // and 8:6F are the "d" and "o" that begin the command.
  EXPECT_TRUE(content.contains(",Res:0,Data:,0:1B,1:1C,2:26,3:20,4:56,5:31,6:20,7:64,8:6F")) << content.constData();
}

// The parameter accessors, in the protocol the rule picks. The text protocol
// is in force unless the row asks for mode 1.
struct AccessorCase {
  const char* name;
  // 1 asks for the key protocol and 2 for text, but the model or the parameter can overrule it, as
  // some rows show.
  int mode;
  // Looked up in the lists of the fixture's test catalog; "T" is in none of them.
  const char* model;
  std::function<int(PrinterDevice&, QString&)> call;
  // Left empty for a printer that stays silent and for calls that wait for no reply.
  QList<testenv::FakeDevice::Chunk> reply;
  QByteArray written;
  // 1 is success, -1 a getter without a reply, 0 a setter that refuses its value.
  int result;
  const char* value;  // nullptr for setters
};

void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.name; }

// Passes false because the test has opened the port itself, so the accessor must neither open nor
// close it.
int Get(int (PrinterDevice::*getter)(bool, QString&), PrinterDevice& d, QString& v) { return (d.*getter)(false, v); }

auto Getter(int (PrinterDevice::*getter)(bool, QString&)) {
  return [getter](PrinterDevice& d, QString& v) { return Get(getter, d, v); };
}

// Takes the same arguments as a getter so both fit one table, and ignores the output text. The
// captured value pointer stays valid because the rows pass string literals.
auto Setter(int (PrinterDevice::*setter)(bool, const QString&), const char* value) {
  return [setter, value](PrinterDevice& d, QString&) { return (d.*setter)(false, QString::fromLatin1(value)); };
}

// A key command is a text line followed by raw bytes, with no line end after them.
QByteArray KeyPacket(const char* verb, const char* hex) { return DeviceLine(verb) + Hex(hex); }

// Rows to compare: KeyModel-B1 uses the key protocol although mode 2 asks for text, and
// GetBtVersion uses text although mode 1 asks for keys. EthType2-M1 changes the word from
// ethernet_switch to eth_switch. A key setter sends the getter's bytes plus the value: 01830001
// becomes 0183000101 for "1", while "on" and "256" do not fit a byte and are refused unsent. The
// Bluetooth switch turns byte 07 into "7", but the WLAN switch knows just 01 and gives an empty
// text for 02, still with result 1.
const AccessorCase kAccessorCases[] = {
    {"BtSvcmaskUpperCased",
     2,
     "T",
     Getter(&PrinterDevice::GetBtSvcmask),
     {{5, QByteArray("0f\0", 3)}},
     DeviceLine("getval \"bt_svcmask\""),
     1,
     "0F"},
    {"BtVersionTextEvenInKeyMode",
     1,
     "T",
     Getter(&PrinterDevice::GetBtVersion),
     {{5, "v1.2a"}},
     DeviceLine("getval \"bt_get_version\""),
     1,
     "V1.2A"},
    {"PaperWidthSilentFails",
     2,
     "T",
     Getter(&PrinterDevice::GetPaperWidth),
     {},
     DeviceLine("getval \"paper_width\""),
     -1,
     ""},
    {"EthSwitchOldWord",
     2,
     "T",
     Getter(&PrinterDevice::GetEthSwitch),
     {{5, "on"}},
     DeviceLine("getval \"ethernet_switch\""),
     1,
     "on"},
    {"EthSwitchNewWord",
     2,
     "EthType2-M1",
     Getter(&PrinterDevice::GetEthSwitch),
     {{5, "off"}},
     DeviceLine("getval \"eth_switch\""),
     1,
     "off"},
    {"EthSwitchKey",
     1,
     "T",
     Getter(&PrinterDevice::GetEthSwitch),
     {{5, Hex("01")}},
     KeyPacket("getkey", "01830001"),
     1,
     "1"},
    {"BtSwitchKeyOfListedModel",
     2,
     "KeyModel-B1",
     Getter(&PrinterDevice::GetBtSwitch),
     {{5, Hex("07")}},
     KeyPacket("getkey", "018A0001"),
     1,
     "7"},
    {"BtSwitchKeySilentFails",
     1,
     "T",
     Getter(&PrinterDevice::GetBtSwitch),
     {},
     KeyPacket("getkey", "018A0001"),
     -1,
     ""},
    {"WlanKeyRequireText",
     2,
     "T",
     Getter(&PrinterDevice::GetWlanKeyRequire),
     {{5, "yes"}},
     DeviceLine("getval \"wlan_key_require\""),
     1,
     "yes"},
    {"WlanSwitchKeyOne",
     1,
     "T",
     Getter(&PrinterDevice::GetWlanSwitch),
     {{5, Hex("01")}},
     KeyPacket("getkey", "01840001"),
     1,
     "1"},
    {"WlanSwitchKeyOtherByteIsEmpty",
     1,
     "T",
     Getter(&PrinterDevice::GetWlanSwitch),
     {{5, Hex("02")}},
     KeyPacket("getkey", "01840001"),
     1,
     ""},
    {"SimplePairingTextSendsNothing", 2, "T", Getter(&PrinterDevice::GetBtSimplePairing), {}, {}, 1, ""},
    {"SimplePairingKey",
     1,
     "T",
     Getter(&PrinterDevice::GetBtSimplePairing),
     {{5, Hex("01")}},
     KeyPacket("getkey", "016A0001"),
     1,
     "1"},
    {"SetEthSwitchKey",
     1,
     "T",
     Setter(&PrinterDevice::SetEthSwitch, "1"),
     {},
     KeyPacket("setkey", "0183000101"),
     1,
     nullptr},
    {"SetEthSwitchNewWord",
     2,
     "EthType2-M1",
     Setter(&PrinterDevice::SetEthSwitch, "on"),
     {},
     DeviceLine("setval \"eth_switch\" \"on\""),
     1,
     nullptr},
    {"SetEthSwitchKeyRefusesAWord", 1, "T", Setter(&PrinterDevice::SetEthSwitch, "on"), {}, {}, 0, nullptr},
    {"SetEthSwitchKeyRefusesOutOfRange", 1, "T", Setter(&PrinterDevice::SetEthSwitch, "256"), {}, {}, 0, nullptr},
    {"SetEthSwitchTextKeepsBlanksInside",
     2,
     "EthType2-M1",
     Setter(&PrinterDevice::SetEthSwitch, " on "),
     {},
     DeviceLine("setval \"eth_switch\" \" on \""),
     1,
     nullptr},
};

// Inherits the closed port and the key lookup from DevPrtTest and adds the table row.
class DevPrtAccessor : public DevPrtTest, public ::testing::WithParamInterface<AccessorCase> {};

TEST_P(DevPrtAccessor, UsesTheChosenProtocol) {
  const AccessorCase& c = GetParam();
  // Mode and model together choose the protocol, so both are set before the accessor runs.
  CurrentSession().SetProtocolMode(c.mode);
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QString::fromLatin1(c.model));
  ASSERT_TRUE(d.OpenIfClosed(false));
  device.ReplyToNextWrite(c.reply);
  // Filled beforehand, so a getter that leaves its output untouched is caught; even the failing
  // getters are expected to empty it.
  QString value = QStringLiteral("old");
  EXPECT_EQ(c.call(d, value), c.result);
  // Compared as spaced hex, so a mismatch in the raw key bytes can be read in the test output.
  EXPECT_EQ(device.Written().toHex(' '), c.written.toHex(' '));
  // Setter rows have no value to compare.
  if (c.value != nullptr) {
    EXPECT_EQ(value, QString::fromLatin1(c.value));
  }
}

INSTANTIATE_TEST_SUITE_P(Members, DevPrtAccessor, ::testing::ValuesIn(kAccessorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With true, the getter opens the port but closes it on success alone. The failed call leaves it
// open, the next one finds it open and goes on with it, and that call's success closes it. A
// caller that gives up after a failure therefore has to close the port itself.
TEST_F(DevPrtTest, FailedGetterLeavesThePortItOpenedOpen) {
  CurrentSession().SetProtocolMode(2);
  QString value;
  EXPECT_EQ(d.GetBtSwitch(true, value), -1);
  EXPECT_EQ(d.PortIsOpen, -1);
  EXPECT_EQ(device.Closes(), 0);
  device.ReplyToNextWrite({{5, "on"}});
  EXPECT_EQ(d.GetBtSwitch(true, value), 1);
  EXPECT_EQ(d.PortIsOpen, 0) << "a successful getter closes";
}

}  // namespace
