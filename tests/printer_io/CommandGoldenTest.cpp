// The exact bytes each command puts on the wire, sent through the device
// library to the fake printer.
#include <functional>

#include "PrinterIoFixture.h"
#include "core/DebugLog.h"
#include "core/StartSwitches.h"
#include "core/Startup.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"
#include "printer_io/PrinterDevice.h"

using namespace printer;

namespace {

// Line puts these seven bytes before its text. kGoldenCases calls Line while it is being
// initialised, and namespace-scope objects in one source file are initialised in order of
// definition, so this constant has to stay above the table.
const QByteArray kPrefix = Hex("1B1C2620563120");

QByteArray Line(const char* text) { return kPrefix + QByteArray(text) + "\r\n"; }
// The hex holds four bytes: zone, key number, then the value size with its high byte first.
// "01680020" is zone 1, key 68, size 0x0020 = 32. The values that follow a set header go the other
// way round, low byte first: 0x1234 is sent as 34 12.
QByteArray KeyHeader(const char* verb, const char* zoneKeySizeHex) { return Line(verb) + Hex(zoneKeySizeHex); }

struct GoldenCase {
  const char* name;
  // Called from the test body, not while the table is built, so the fixture's fake printer is
  // already in place when the bytes go out.
  std::function<void()> send;
  QByteArray expected;
};

// GoogleTest finds this overload through the namespace of GoldenCase and prints the name in
// failure messages instead of a raw dump of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

// Takes the success flag that the key calls demand. The rows share it and no test reads it,
// because this table judges only the bytes written.
bool g_ok = false;

// Counts in the names cover the whole message: 25 for the version query is 7 prefix bytes, 16 of
// text with its quotes, and CR LF. A key text fills its full size with NULs, so "ab" in 32 bytes
// gets 30 of them and the message is 15 + 4 + 32 = 51 bytes; a longer text is cut, so "ABCDE" with
// size 3 and lower-casing becomes "abc".
const GoldenCase kGoldenCases[] = {
    {"GetValVersion25Bytes",
     [] {
       int n = 0;
       QString t;
       GetVal(CmdName_version, n, t);
     },
     Hex("1B 1C 26 20 56 31 20 67 65 74 76 61 6C 20 22 76 65 72 73 69 6F 6E 22 0D 0A")},
    {"SetValSpeed27Bytes", [] { SendSetVal(CmdName_speed, "4"); },
     Hex("1B 1C 26 20 56 31 20 73 65 74 76 61 6C 20 22 73 70 65 65 64 22 20 22 34 22 0D 0A")},
    {"DoResetPrinter27Bytes", [] { SendDoCmd(CmdName_reset_printer); },
     Hex("1B 1C 26 20 56 31 20 64 6F 20 22 72 65 73 65 74 5F 70 72 69 6E 74 65 72 22 0D 0A")},
    {"DeleteStoredLabel", [] { SendDoCmdArgValue(CmdName_delete, CmdName_labels, "FILE"); },
     Line("do \"delete\" \"labels\" \"FILE\"")},
    {"DoWithValue", [] { OpenSendDoCmdValue(CmdName_download, "a.bin"); }, Line("do \"download\" \"a.bin\"")},
    {"ArgBytesInAnsi", [] { SendDoCmdArgBytes(CmdName_print, CmdName_labels, QStringLiteral("caf\u00e9")); },
     kPrefix + "do \"print\" \"labels\" \"caf\xE9\"\r\n"},
    {"SetValLowerCasesAsciiOnly", [] { SendSetValLower(CmdName_print_mode, "ON\xC4X"); },
     kPrefix + "setval \"print_mode\" \"on\xC4x\"\r\n"},
    {"SetVal2KeepsCase", [] { SendSetVal2(CmdName_bt_name, "Label-ONE"); }, Line("setval \"bt_name\" \"Label-ONE\"")},
    {"TwoWordQuery",
     [] {
       int n = 0;
       QString t;
       GetVal2(CmdName_get_counter_cut, n, t);
     },
     Line("getval \"get_counter cut\"")},
    {"TemplatePrint", [] { SendDoCmd(CmdName_print_template_sample_text); },
     Line("do \"print\" \"template\" \"sample_text.prn\"")},
    {"RawLineWithoutPrefix",
     [] {
       QString r;
       SendRawLine(QStringLiteral("~!F"), r);
     },
     QByteArray("~!F\r\n")},
    {"RawLineEmptySendsNothing",
     [] {
       QString r;
       SendRawLine(QString(), r);
     },
     QByteArray()},
    {"GetKeyResolution",
     [] {
       quint16 v = 0;
       // A read sends the header alone: zone 01, key FD, size 0002, with no value bytes after it.
       NumKeyGetWord(2, g_ok, false, 1, KeyNo_dpi, v);
     },
     Hex("1B 1C 26 20 56 31 20 67 65 74 6B 65 79 0D 0A 01 FD 00 02")},
    {"SetKeyEthSwitch20Bytes", [] { NumKeySetByte(1, g_ok, false, 1, KeyNo_eth_switch, 1); },
     Hex("1B 1C 26 20 56 31 20 73 65 74 6B 65 79 0D 0A 01 83 00 01 01")},
    {"SetKeyText51Bytes", [] { NumKeySetText(4, g_ok, false, 1, KeyNo_bt_name, QStringLiteral("ab"), false, 32); },
     KeyHeader("setkey", "01680020") + "ab" + QByteArray(30, '\0')},
    {"SetKeyTextLowerAndCut", [] { NumKeySetText(4, g_ok, false, 1, KeyNo_bt_name, QStringLiteral("ABCDE"), true, 3); },
     KeyHeader("setkey", "01680003") + "abc"},
    {"SetKeyWordLittleEndian", [] { NumKeySetWord(2, g_ok, false, 1, KeyNo_speed, 0x1234); },
     KeyHeader("setkey", "01CA0002") + Hex("3412")},
    {"SetKeyDwordLittleEndian", [] { NumKeySetDword(3, g_ok, false, 1, KeyNo_com_baud, 115200); },
     KeyHeader("setkey", "016C0004") + Hex("00C20100")},
    {"SetKeyDwordBytesFirstFour", [] { NumKeySetDwordBytes(3, g_ok, false, 1, KeyNo_eth_ip, Hex("C0A80A14FF")); },
     KeyHeader("setkey", "01650004") + Hex("C0A80A14")},
    {"SetKeyBufMac",
     [] {
       const std::uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
       // A buffer goes out in array order, without the byte swap that words and dwords get.
       NumKeySetBuf(5, g_ok, false, 1, KeyNo_eth_mac, mac, 6);
     },
     KeyHeader("setkey", "01710006") + Hex("001122334455")},
    {"KeyDoUnlock", [] { NumKeySendDoCmd(2, g_ok, false, CmdName_unlock_para); }, Line("do \"unlock_para\"")},
    {"DevPrtDfu17Bytes",
     [] {
       PrinterDevice d;
       d.DoCmd(CmdName_dfu, false);
     },
     Hex("1B 1C 26 20 56 31 20 64 6F 20 22 64 66 75 22 0D 0A")},
    {"DevPrtSetVal",
     [] {
       PrinterDevice d;
       d.SetVal(CmdName_bt_svcmask, "0F");
     },
     Line("setval \"bt_svcmask\" \"0F\"")},
};

// PrinterIoTest brings the fake device and WithParamInterface adds the table row, which lets an
// ordinary fixture serve a parameterised test.
class CommandGolden : public PrinterIoTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(CommandGolden, WritesExactlyTheseBytes) {
  GetParam().send();
  // Both sides are compared as spaced hex so that a failure shows control bytes and NULs. The full
  // output is compared, so one extra or missing byte fails the row.
  EXPECT_EQ(device.Written().toHex(' '), GetParam().expected.toHex(' '));
}

// The row name becomes part of the test name, so each new row needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, CommandGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterIoTest, FactoryModeCarriesZoneZero) {
  core::Switches().arguments = {QStringLiteral("-Factory")};
  core::ParseStartupSwitches();
  ASSERT_EQ(core::Switches().paramZone, 0);
  bool ok = false;
  NumKeySetByte(1, ok, false, static_cast<std::uint8_t>(core::Switches().paramZone), KeyNo_eth_switch, 1);
  std::uint8_t value = 0;
  NumKeyGetByte(1, ok, false, static_cast<std::uint8_t>(core::Switches().paramZone), KeyNo_density, value);
  const QList<QByteArray> writes = device.Writes();
  // Two calls give exactly two writes, so the set sends its header and value together. That is
  // what makes the fixed index below valid in both.
  ASSERT_EQ(writes.size(), 2);
  // The zone byte sits at index 15: 7 prefix bytes, 6 letters of "setkey" or "getkey", and 2 for
  // CR LF.
  EXPECT_EQ(writes[0].at(15), '\0');
  EXPECT_EQ(writes[1].at(15), '\0');
}

TEST_F(PrinterIoTest, BuildersAnswerTheLineWithoutSending) {
  EXPECT_EQ(BuildGetValCmd(CmdName_dpi), Line("getval \"dpi\""));
  EXPECT_EQ(BuildDoCmdArgValue(CmdName_delete, CmdName_fonts, "F1"), Line("do \"delete\" \"fonts\" \"F1\""));
  // The triple form adds no quotes and puts a comma after each part, the last one included.
  EXPECT_EQ(BuildDoCmdTriple("a", "b", "c"), Line("do a,b,c,"));
  EXPECT_TRUE(device.Written().isEmpty());
}

TEST_F(PrinterIoTest, VarKeyNameGivesQuotedTwoDigitNames) {
  PrinterDevice d;
  // The index is padded to at least two digits but never cut, so 7 gives V07 while 123 keeps all
  // three. The quotes are part of the name.
  const std::pair<int, const char*> cases[] = {
      {0, "\"V00\""}, {1, "\"V01\""}, {7, "\"V07\""}, {42, "\"V42\""}, {123, "\"V123\""}};
  for (const auto& [index, expected] : cases) {
    QString name;
    d.VarKeyName(index, name);
    EXPECT_EQ(name, QString::fromLatin1(expected)) << index;
  }
}

// A key or value holding a double quote, CR, LF or NUL would reshape the line:
// it is refused before anything is sent.
struct RefusalCase {
  const char* name;
  std::function<int()> send;
  // The senders report a refusal as -1, but the device object's setter returns 0, its success
  // value being 1.
  int expectedResult;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Keys are passed with their own quotes, and a bare one is refused; values are passed without.
// Texts holding a NUL are built with an explicit length, since a plain C string would end at the
// NUL and the sender would see a harmless shorter text.
const RefusalCase kRefusals[] = {
    {"SetValQuote", [] { return SendSetVal(CmdName_bt_name, "a\" \"b"); }, -1},
    {"SetValCr", [] { return SendSetVal(CmdName_bt_name, "a\rb"); }, -1},
    {"SetValLf", [] { return SendSetValLower(CmdName_bt_name, "a\nb"); }, -1},
    {"DoValue", [] { return OpenSendDoCmdValue(CmdName_download, "x\r\nsetval \"speed\" \"1\""); }, -1},
    {"ArgValue", [] { return SendDoCmdArgValue(CmdName_delete, CmdName_labels, "F\"ILE"); }, -1},
    {"ArgBytes", [] { return SendDoCmdArgBytes(CmdName_delete, CmdName_labels, QStringLiteral("a\nb")); }, -1},
    {"KeyWithLf", [] { return SendDoCmd("\"reset\n\""); }, -1},
    {"KeyUnquoted", [] { return SendDoCmd("reset_printer"); }, -1},
    {"KeyInnerQuote", [] { return OpenSendDoCmd2("\"a\"b\""); }, -1},
    {"SetValNul", [] { return SendSetVal(CmdName_bt_name, QByteArray("a\0b", 3)); }, -1},
    {"KeyWithNul", [] { return SendDoCmd(QByteArray("\"reset\0\"", 8)); }, -1},
    {"ArgWithNul", [] { return SendDoCmdArgValue(CmdName_delete, QByteArray("\"lab\0els\"", 9), "F"); }, -1},
    {"ArgBytesNul", [] { return SendDoCmdArgBytes(CmdName_delete, CmdName_labels, QString(QChar(0))); }, -1},
    {"ArgReplyArg",
     [] {
       std::uint8_t b[5];
       return GetValArgReply(CmdName_template_offset, "a\"", b);
     },
     -1},
    {"SetReplyValue",
     [] {
       std::uint8_t b[4];
       return SendSetValBytesReply(CmdName_time_zone, "+8\r", b, 4);
     },
     -1},
    {"KeyDoCmd",
     [] {
       bool ok = true;
       return NumKeySendDoCmd(2, ok, false, "\"save\r\"");
     },
     -1},
    {"DevPrtSetVal",
     [] {
       PrinterDevice d;
       return d.SetVal(CmdName_bt_svcmask, "\"");
     },
     -1},
    {"DevPrtSetValNul",
     [] {
       PrinterDevice d;
       return d.SetVal(CmdName_bt_svcmask, QByteArray("0F\0", 3));
     },
     -1},
    {"DevPrtDoCmd",
     [] {
       PrinterDevice d;
       // DoCmd answers with a bool, mapped here to the table's int so that a refusal reads as -1.
       return d.DoCmd("\"x\r\"", false) ? 0 : -1;
     },
     -1},
    {"DevPrtSetterText",
     [] {
       PrinterDevice d;
       return d.SetEthSwitch(false, QStringLiteral("1\"2"));
     },
     0},
};

class UnsafeText : public PrinterIoTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UnsafeText, IsRefusedAndNothingIsSent) {
  // This line runs the sender, so it has to come before the two checks on what the device
  // recorded.
  EXPECT_EQ(GetParam().send(), GetParam().expectedResult);
  EXPECT_TRUE(device.Written().isEmpty()) << device.Written().toHex(' ').constData();
  EXPECT_EQ(device.Opens(), 0) << "no port is opened for a refused line";
}

INSTANTIATE_TEST_SUITE_P(Senders, UnsafeText, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused value goes to the debug log as hex, unless its key holds a secret:
// then only its length is written, whatever the sender.
TEST_F(PrinterIoTest, ARefusedSecretIsLoggedByItsLengthOnly) {
  // Both switches are set before any sender runs, because the checks at the end read the log those
  // calls leave behind.
  core::Switches().debugModeDecided = true;
  core::Switches().debugModeChoice = true;
  // The quote inside gets the value refused. It counts as one byte, which makes the length 4 + 6 +
  // 4 = 14, the number expected in the log.
  const QByteArray secret = "Zq\"7secretWLAN";
  PrinterDevice printerDevice;
  const std::function<int()> senders[] = {
      [&] { return SendSetVal3(CmdName_wlan_key, secret); },
      [&] { return SendSetValLower(CmdName_bt_pwd, secret); },
      [&] { return SendSetValBytesReply("\"LCD_PWD\"", QString::fromLatin1(secret), nullptr, 0); },
      [&] { return printerDevice.SetVal(CmdName_wlan_key, secret); },
  };
  for (const auto& send : senders) EXPECT_EQ(send(), -1);
  // The contrast case: this key holds no secret, so its refused value should appear in the log as
  // hex.
  EXPECT_EQ(SendSetVal(CmdName_bt_name, "plain\"name"), -1);
  EXPECT_TRUE(device.Written().isEmpty());
  const QByteArray log = testenv::TestEnv::ReadFile(core::DebugLogFile());
  EXPECT_FALSE(log.contains("secretWLAN"));
  // toHex gives lower-case digits, so the log is lowered first and upper-case hex would be caught
  // as well.
  EXPECT_FALSE(log.toLower().contains(QByteArray("secretWLAN").toHex(' ')));
  // One entry for each of the four senders above; the refused name adds none.
  EXPECT_EQ(log.count("a secret of 14 bytes"), 4);
  EXPECT_TRUE(log.contains(QByteArray("plain\"name").toHex(' '))) << "other values stay readable";
}

TEST_F(PrinterIoTest, RefusedLineLeavesItsOwnStatus) {
  EXPECT_EQ(SendSetVal(CmdName_bt_name, "x\ny"), -1);
  EXPECT_EQ(CurrentSession().LastStatus(), CmdRefusedUnsafeText);
  // The starting values are deliberately not empty, so the checks prove that a refused query
  // clears both outputs instead of leaving old data in them.
  int count = 5;
  QString text = QStringLiteral("old");
  GetVal("\"ver\rsion\"", count, text);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(Elapsed(), 0) << "no polls for a query that was never sent";
  // A builder has no status to return, so a refusal shows as an empty line. A caller must check
  // for that before using the result.
  EXPECT_EQ(BuildDoCmdTriple("a", "b\r", "c"), QByteArray());
  EXPECT_EQ(BuildDoCmdTriple("a", "b", QByteArray("c\0", 2)), QByteArray());
}

}  // namespace
