// The binary key protocol's getters and setters against the fake printer, and
// the rule that picks the protocol.
#include <functional>
#include <vector>

#include "PrinterIoFixture.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

using namespace catalog;

using Chunks = QList<testenv::FakeDevice::Chunk>;

// Checks the binary key protocol against a fake printer on virtual time: when a getter polls, how
// it builds a value from the bytes that came, and what its ok flag, return value and output hold
// when the reply is short, late or absent. Replies are queued before the call and given out after
// the write that asks for them, with times in milliseconds. Getters return the number of bytes
// received, while senders return 0 or -1, so ok is the common sign of success. Further tests cover
// the selector argument, the members that open and close the port themselves, and the rule that
// chooses between key and text protocol.
std::vector<int> SilentSchedule() {
  std::vector<int> v;
  // Eleven polls 20 ms apart, at 20 to 220, then four 100 ms apart, at 320, 420, 520 and 620. The
  // last one is also the time at which a getter gives up on a silent printer.
  for (int t = 20; t <= 220; t += 20) v.push_back(t);
  for (int t = 320; t <= 620; t += 100) v.push_back(t);
  return v;
}

TEST_F(PrinterIoTest, KeyGetterAgainstSilenceFailsAfter620ms) {
  // Starts as true, so the false expected below must have been written by the getter.
  bool ok = true;
  std::uint8_t value = 0x5A;
  EXPECT_EQ(NumKeyGetByte(1, ok, false, 1, KeyNo_density, value), 0) << "no byte received";
  EXPECT_FALSE(ok);
  EXPECT_EQ(value, 0x5A) << "left as it was";
  EXPECT_EQ(device.ReadOffsets(start), SilentSchedule());
  EXPECT_EQ(Elapsed(), 620);
}

// What arrives, what the getter makes of it. A value counts only when all of
// its bytes came; the rest of a split value is awaited while polls bring bytes,
// and once more after a quiet gap (30 ms) past the last poll.
struct NumberCase {
  // The word and dword suites have no name generator, so GoogleTest numbers their tests and this
  // printed name is what tells the cases apart.
  const char* name;
  Chunks reply;
  bool ok;
  // Expected on failure too: the bytes that did come, with the missing high bytes as zero.
  std::uint32_t value;
  // The count of bytes received, not a status; a word cut short gives 1.
  int result;
  // Milliseconds from the start of the test at which reads are recorded. The dword cases leave it
  // empty because their test does not compare it.
  std::vector<int> readOffsets;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class WordGetter : public PrinterIoTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(WordGetter, FormsTheValueLittleEndian) {
  const NumberCase& c = GetParam();
  device.ReplyToNextWrite(c.reply);
  // Starts as the opposite of the expected flag, so a getter that forgot to set it would fail in
  // both directions.
  bool ok = !c.ok;
  // A filler that shows the value is rebuilt rather than patched: a lone FD must give 0x00FD, not
  // 0xEEFD. With no byte at all the caller's value stays, as the silence test shows.
  std::uint16_t value = 0xEEEE;
  EXPECT_EQ(NumKeyGetWord(2, ok, false, 1, KeyNo_dpi, value), c.result);
  EXPECT_EQ(ok, c.ok);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(device.ReadOffsets(start), c.readOffsets);
}

// The low byte comes first: CB 00 is 0x00CB = 203, 2C 01 is 0x012C = 300 and 58 02 is 0x0258 =
// 600. A whole value is read the moment it arrives, at 5 or 300 ms, while a single byte is picked
// up at the 20 ms poll. After the empty poll at 40 the quiet look reaches 70 ms, so a rest at 70
// completes the value and one at 80 does not. That look adds no entry to the read offsets.
INSTANTIATE_TEST_SUITE_P(
    Replies, WordGetter,
    ::testing::Values(NumberCase{"WholeValue", {{5, Hex("CB00")}}, true, 203, 2, {5}},
                      NumberCase{"OneByteOnlyFails", {{5, Hex("FD")}}, false, 0x00FD, 1, {20, 40}},
                      NumberCase{"SplitValueCompleted", {{5, Hex("2C")}, {30, Hex("01")}}, true, 300, 2, {20, 30}},
                      NumberCase{"RestInTheQuietLookAfterThePollsCompleted",
                                 {{5, Hex("2C")}, {70, Hex("01")}}, true, 300, 2, {20, 40}},
                      NumberCase{"RestTooLateFails", {{5, Hex("2C")}, {80, Hex("01")}}, false, 0x002C, 1, {20, 40}},
                      NumberCase{"LateWholeValue",
                                 {{300, Hex("5802")}},
                                 true,
                                 600,
                                 2,
                                 {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 300}}));

class DwordGetter : public PrinterIoTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(DwordGetter, FailsOnAShortReply) {
  const NumberCase& c = GetParam();
  device.ReplyToNextWrite(c.reply);
  bool ok = !c.ok;
  std::uint32_t value = 0xEEEEEEEE;
  EXPECT_EQ(NumKeyGetDword(3, ok, false, 1, KeyNo_com_baud, value), c.result);
  EXPECT_EQ(ok, c.ok);
  EXPECT_EQ(value, c.value);
}

// 00 C2 01 00 is 0x0001C200 = 115200. Without its last byte the reply still forms 0x01C200, the
// same number, yet it must fail: success depends on the count of bytes, not on how plausible the
// value looks.
INSTANTIATE_TEST_SUITE_P(Replies, DwordGetter,
                         ::testing::Values(NumberCase{"WholeValue", {{5, Hex("00C20100")}}, true, 115200, 4, {}},
                                           NumberCase{"ThreeBytesFail", {{5, Hex("00C201")}}, false, 0x01C200, 3, {}},
                                           NumberCase{"OneByteFails", {{5, Hex("09")}}, false, 9, 1, {}}));

TEST_F(PrinterIoTest, DwordBufferNeedsAllFourBytes) {
  // The filler shows which bytes the getter touched. Unlike the number getters, this one stores
  // the bytes in the order they arrive and leaves the missing ones as the caller had them, here C0
  // A8 AA AA.
  std::uint8_t buf[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  bool ok = true;
  device.ReplyToNextWrite({{5, Hex("C0A8")}});
  EXPECT_EQ(NumKeyGetDwordBuf(3, ok, false, 1, KeyNo_eth_ip, buf), 2);
  EXPECT_FALSE(ok);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 4), Hex("C0A8AAAA"));
  device.ReplyToNextWrite({{5, Hex("C0A80A14")}});
  NumKeyGetDwordBuf(3, ok, false, 1, KeyNo_eth_ip, buf);
  EXPECT_TRUE(ok);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 4), Hex("C0A80A14"));
}

TEST_F(PrinterIoTest, TextGetterKeepsTheNonZeroBytesOfTheField) {
  QByteArray field = "Line-7";
  // Six characters and 26 zeros make the full 32-byte field; the padding must not end up in the
  // text.
  field.append(26, '\0');
  device.ReplyToNextWrite({{5, field}});
  bool ok = false;
  QString text = QStringLiteral("old");
  NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, text);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text, QStringLiteral("Line-7"));
  // The last two bytes of the request, 00 20, are the field size 32 with the high byte first, the
  // reverse of the byte order in the replies.
  EXPECT_EQ(device.Written().right(4), Hex("01680020"));
}

TEST_F(PrinterIoTest, TextGetterFailsOnPartOfTheField) {
  // Sixteen of the field's 32 bytes. The text is filled from them even though the read fails, so a
  // caller has to look at ok before using it.
  device.ReplyToNextWrite({{5, QByteArray("Line-7") + QByteArray(10, '\0')}});
  bool ok = true;
  QString text;
  NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, text);
  EXPECT_FALSE(ok);
  EXPECT_EQ(text, QStringLiteral("Line-7"));
}

// What a value that did not all come says: a printer that kept silent or
// stopped short is no failed line; a header the line refused asked nothing, so
// its silence is the write's failure.
struct MissingValueCase {
  const char* name;
  // Empty stands for a printer that sends nothing.
  Chunks reply;
  // What the device answers to the write of the header; 0 lets it through.
  std::int32_t writeStatus;
  std::int32_t status;
  // True just for the refused write: it separates a broken line from a printer that did not answer
  // in full.
  bool lineFailed;
};

void PrintTo(const MissingValueCase& c, std::ostream* os) { *os << c.name; }

class MissingKeyValue : public PrinterIoTest, public ::testing::WithParamInterface<MissingValueCase> {};

TEST_P(MissingKeyValue, SaysWhetherTheLineFailed) {
  const MissingValueCase& c = GetParam();
  if (!c.reply.isEmpty()) device.ReplyToNextWrite(c.reply);
  device.SetWriteStatus(c.writeStatus);
  // Calls GetKey directly because its Reply carries the status that tells silence, a short reply
  // and a failed write apart; the ok flag of the NumKey getters is false for all three.
  const Reply<QByteArray> reply = GetKey(CurrentSession(), 1, KeyNo_bt_name, KeyTextSize);
  EXPECT_EQ(reply.status.Code(), c.status);
  EXPECT_EQ(reply.status.LineFailed(), c.lineFailed);
}

// Six of 32 bytes count as incomplete rather than as silence. For the refused header the device's
// own error code must come through unchanged, not be replaced by NoReply.
INSTANTIATE_TEST_SUITE_P(
    Replies, MissingKeyValue,
    ::testing::Values(
        MissingValueCase{"Silence", {}, 0, NoReply, false},
        MissingValueCase{"PartOfTheField", {{5, QByteArray("Line-7")}}, 0, IncompleteReply, false},
        MissingValueCase{
            "HeaderRefused", {}, platform::device::kErrWriteFailed, platform::device::kErrWriteFailed, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterIoTest, BufferGetterFillsTheCallersBufferAndKeepsItOnSilence) {
  std::uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
  bool ok = false;
  device.ReplyToNextWrite({{5, Hex("A0B0C0D0E0F0")}});
  EXPECT_EQ(NumKeyGetBuf(5, ok, false, 1, KeyNo_eth_mac, mac, 6), 6);
  EXPECT_TRUE(ok);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(mac), 6), Hex("A0B0C0D0E0F0"));
  // No reply is queued for this second call, so the printer is silent and the address from the
  // first call must survive in the buffer.
  EXPECT_EQ(NumKeyGetBuf(5, ok, false, 1, KeyNo_eth_mac, mac, 6), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(mac), 6), Hex("A0B0C0D0E0F0"));
}

struct SelectorCase {
  const char* name;
  // Calls one member with a selector it does not accept and passes its ok flag through.
  std::function<int(bool&)> call;
  int result;  // a getter's bytes received, a sender's failure
};

void PrintTo(const SelectorCase& c, std::ostream* os) { *os << c.name; }

class WrongSelector : public PrinterIoTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(WrongSelector, SendsNothing) {
  // Starts as true, so a member that returned early without setting the flag would be caught.
  bool ok = true;
  EXPECT_EQ(GetParam().call(ok), GetParam().result);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(device.Writes().isEmpty());
}

// Static storage lets the captureless lambdas in the tables below write here. The buffer's eight
// bytes cover the largest count passed with it, six.
std::uint8_t g_byte = 0;
std::uint16_t g_word = 0;
std::uint8_t g_buf[8] = {};

// The first argument selects the kind of value. Elsewhere in these tests 1 goes with a byte, 2
// with a word or a do command, 3 with a dword, 4 with text and 5 with a buffer; each entry here
// passes a number that does not fit its member. The port argument is false, so no open is
// involved.
INSTANTIATE_TEST_SUITE_P(
    Members, WrongSelector,
    ::testing::Values(
        SelectorCase{"GetByte", [](bool& ok) { return NumKeyGetByte(2, ok, false, 1, 1, g_byte); }, 0},
        SelectorCase{"GetWord", [](bool& ok) { return NumKeyGetWord(1, ok, false, 1, 1, g_word); }, 0},
        SelectorCase{"GetWord2", [](bool& ok) { return NumKeyGetWord2(3, ok, false, 1, 1, g_word); }, 0},
        SelectorCase{"GetDwordBuf", [](bool& ok) { return NumKeyGetDwordBuf(5, ok, false, 1, 1, g_buf); }, 0},
        SelectorCase{"GetBuf", [](bool& ok) { return NumKeyGetBuf(4, ok, false, 1, 1, g_buf, 4); }, 0},
        SelectorCase{"GetText",
                     [](bool& ok) {
                       QString t;
                       NumKeyGetText(5, ok, false, 1, 1, 32, t);
                       // The text getter's case supplies this 0 itself, so for this member the ok
                       // flag and the absence of writes are what is tested.
                       return 0;
                     },
                     0},
        SelectorCase{"SetByte", [](bool& ok) { return NumKeySetByte(2, ok, false, 1, 1, 1); }, -1},
        SelectorCase{"SetWord", [](bool& ok) { return NumKeySetWord(1, ok, false, 1, 1, 1); }, -1},
        SelectorCase{"SetDword", [](bool& ok) { return NumKeySetDword(2, ok, false, 1, 1, 1); }, -1},
        SelectorCase{"SetDwordBytes", [](bool& ok) { return NumKeySetDwordBytes(1, ok, false, 1, 1, "abcd"); }, -1},
        SelectorCase{"SetText", [](bool& ok) { return NumKeySetText(1, ok, false, 1, 1, "a", false, 32); }, -1},
        SelectorCase{"SetBuf", [](bool& ok) { return NumKeySetBuf(4, ok, false, 1, 1, g_buf, 4); }, -1},
        SelectorCase{"SendDo", [](bool& ok) { return NumKeySendDoCmd(1, ok, false, CmdName_unlock_para); }, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Selector 9 still gives a value, 01 00 00 00 being 1, so this getter has no entry in the table
// above. The dword setter does reject a wrong selector, which means the two cannot be assumed to
// behave alike.
TEST_F(PrinterIoTest, DwordGetterDoesNotTestItsSelector) {
  device.ReplyToNextWrite({{5, Hex("01000000")}});
  bool ok = false;
  std::uint32_t value = 0;
  NumKeyGetDword(9, ok, false, 1, KeyNo_pl_mark_length, value);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 1u);
}

// Every sender answers alike: 0 with Ok when the packet or line was written,
// -1 without it when the write failed.
struct SenderCase {
  const char* name;
  // Called twice in one test, so it must not depend on state that its first call changes.
  std::function<int(bool&)> send;
};

void PrintTo(const SenderCase& c, std::ostream* os) { *os << c.name; }

class SenderResult : public PrinterIoTest, public ::testing::WithParamInterface<SenderCase> {};

TEST_P(SenderResult, IsZeroWhenWrittenAndMinusOneWhenTheWriteFailed) {
  bool ok = false;
  EXPECT_EQ(GetParam().send(ok), 0);
  EXPECT_TRUE(ok);
  // Set after the first send, so the same packet is seen to succeed and then fail, and ok has to
  // change from true to false.
  device.SetWriteStatus(platform::device::kErrWriteFailed);
  EXPECT_EQ(GetParam().send(ok), -1);
  EXPECT_FALSE(ok);
  // The -1 does not say why the write failed; the device's code is kept in the session.
  EXPECT_EQ(CurrentSession().LastStatus(), platform::device::kErrWriteFailed);
}

// The selectors here are the accepted ones, so the result depends on the write alone. SetBuf sends
// six of the eight bytes in g_buf.
INSTANTIATE_TEST_SUITE_P(
    Members, SenderResult,
    ::testing::Values(
        SenderCase{"SetByte", [](bool& ok) { return NumKeySetByte(1, ok, false, 1, KeyNo_density, 3); }},
        SenderCase{"SetWord", [](bool& ok) { return NumKeySetWord(2, ok, false, 1, KeyNo_speed, 4); }},
        SenderCase{"SetDword", [](bool& ok) { return NumKeySetDword(3, ok, false, 1, KeyNo_com_baud, 9600); }},
        SenderCase{"SetDwordBytes",
                   [](bool& ok) { return NumKeySetDwordBytes(3, ok, false, 1, KeyNo_eth_ip, Hex("C0A80001")); }},
        SenderCase{"SetText",
                   [](bool& ok) { return NumKeySetText(4, ok, false, 1, KeyNo_bt_name, "Line-7", false, 32); }},
        SenderCase{"SetBuf", [](bool& ok) { return NumKeySetBuf(5, ok, false, 1, KeyNo_eth_mac, g_buf, 6); }},
        SenderCase{"SendDo", [](bool& ok) { return NumKeySendDoCmd(2, ok, false, CmdName_save_param_zone); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterIoTest, OpenCloseMembersOpenAndCloseAndKeepTheHandle) {
  // The port is closed and the records cleared so that the counts below cover just the getter's
  // own open and close.
  PrtLibClosePort();
  device.ClearRecords();
  device.ReplyToNextWrite({{5, Hex("07")}});
  bool ok = false;
  std::uint8_t value = 0;
  // The third argument, true, has the getter open the port before asking and close it afterwards.
  NumKeyGetByte(1, ok, true, 1, KeyNo_density, value);
  EXPECT_TRUE(ok);
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(device.Closes(), 1);
  EXPECT_NE(CurrentSession().Handle(), 0) << "the device handle survives the key protocol's close";
  EXPECT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0) << "so later opens work";
  NumKeySendDoCmd(2, ok, true, CmdName_save_param_zone);
  EXPECT_TRUE(ok);
  // The open is tried again because the sender has closed the port in its turn; that close must
  // keep the handle too.
  EXPECT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
}

TEST_F(PrinterIoTest, FailedKeyOpenShowsTheStatusAndSendsNothing) {
  PrtLibClosePort();
  device.ClearRecords();
  device.SetOpenStatus(platform::device::kErrNoDevice);
  bool ok = true;
  std::uint8_t value = 0;
  EXPECT_EQ(NumKeyGetByte(1, ok, true, 1, KeyNo_density, value), 0);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(device.Writes().isEmpty());
  // This test installs no sink of its own, so the message reaches the fixture's dialog recorder,
  // and exactly one is expected.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  // The number after the colon is the device status set above, kErrNoDevice.
  EXPECT_EQ(dialogs.Messages()[0].text, QStringLiteral("Port cannot be opened:7003"));
  EXPECT_EQ(dialogs.Messages()[0].title, QStringLiteral("Error"));
  EXPECT_EQ(dialogs.Messages()[0].icon, platform::MsgIcon::Error);
}

TEST_F(PrinterIoTest, KeyOpenAcceptsStatusFive) {
  // A status other than 0 that the key protocol's open still takes as success, so a plain test for
  // zero would break this case and raise a message.
  device.SetOpenStatus(5);
  CurrentSession().SetPortDescriptor(QStringLiteral("LPT1"));
  EXPECT_TRUE(NumKeyOpenPort());
  EXPECT_TRUE(dialogs.Messages().empty());
}

struct ChoiceCase {
  const char* name;
  // Mode 1 selects the key protocol by itself; with 2 or 0 the model and the legacy setting
  // decide.
  int mode;
  const char* model;
  // Just the value 1 selects the key protocol; 2 is an answer too, but not that one.
  int legacy;
  bool keyProtocol;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ProtocolChoice : public PrinterIoTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ProtocolChoice, FollowsModeModelListsAndLegacyDialect) {
  // The rule takes no arguments, so all three of its inputs are set before the call, in the
  // session, the selected model and the start switches.
  CurrentSession().SetProtocolMode(GetParam().mode);
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QString::fromLatin1(GetParam().model));
  core::Switches().legacyDialectPermission = GetParam().legacy;
  EXPECT_EQ(UseKeyProtocol(), GetParam().keyProtocol);
}

// Any one of three conditions is enough: mode 1, a model on either list, or legacy value 1. The
// cases start from mode 2, TextModel-T1 and legacy 0, which gives the text protocol, and change
// one input at a time. "keymodel-a2" differs from the listed "KeyModel-A2" in case alone and is
// not matched.
INSTANTIATE_TEST_SUITE_P(Rule, ProtocolChoice,
                         ::testing::Values(ChoiceCase{"TextMode", 2, "TextModel-T1", 0, false},
                                           ChoiceCase{"NoModeYet", 0, "TextModel-T1", 0, false},
                                           ChoiceCase{"KeyMode", 1, "TextModel-T1", 0, true},
                                           ChoiceCase{"ListA", 2, "KeyModel-A2", 0, true},
                                           ChoiceCase{"ListB", 2, "KeyModel-B1", 0, true},
                                           ChoiceCase{"ListMatchIsExact", 2, "keymodel-a2", 0, false},
                                           ChoiceCase{"LegacyDialect", 2, "TextModel-T1", 1, true},
                                           ChoiceCase{"OtherLegacyAnswer", 2, "TextModel-T1", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
