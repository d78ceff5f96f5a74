// The whole stack against the simulated printer, over loopback TCP and over a
// pseudo-terminal serial line: both parameter protocols, the device object,
// each fault switch, and the task lock held by another process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "SimServer.h"
#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "platform/Dialogs.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/ListReplies.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/StaleInput.h"
#include "printer_io/TextCommands.h"
#include "support/SimIdle.h"
#include "support/TestEnv.h"

using namespace printer;

namespace {

using namespace catalog;

namespace dev = platform::device;
using namespace std::chrono_literals;

enum class Channel { Tcp, Pty };

std::string ChannelName(const ::testing::TestParamInfo<Channel>& info) {
  return info.param == Channel::Tcp ? "Tcp" : "Pty";
}

class EndToEnd : public ::testing::TestWithParam<Channel> {
 protected:
  // The port failures appear as error boxes, as the main window has them shown.
  void SetUp() override { CurrentSession().SetErrorSink(platform::ShowError); }

  void TearDown() override {
    PrtLibClosePort();
    PrtLibDestroy();
  }

  // Starts the simulator as the named model and opens the current port on it.
  void Start(const char* personality, int protocolMode) {
    simulator = std::make_unique<sim::SimulatedPrinter>(
        sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QString::fromLatin1(personality)).value());
    const bool tcp = GetParam() == Channel::Tcp;
    ASSERT_TRUE(tcp ? simulator->StartTcp() : simulator->StartPty()) << simulator->Server().LastError().toStdString();
    CurrentSession().SetPortDescriptor(tcp ? simulator->NetDescriptor() : simulator->PtyDescriptor(115200));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("SimModel"));
    CurrentSession().SetProtocolMode(protocolMode);
    ASSERT_EQ(PrtLibCreate(), 0);
    ASSERT_TRUE(OpenCurrentPort());
  }

  void SetFaults(const sim::Faults& f) { simulator->Printer().SetFaults(f); }

  QString Query(const QByteArray& key) {
    int count = 0;
    QString text;
    GetVal(key, count, text);
    return text;
  }

 public:
  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  std::unique_ptr<sim::SimulatedPrinter> simulator;
  PrinterDevice device;
};

TEST_P(EndToEnd, TextProtocolGetsAndSets) {
  Start("sim-text-203", 2);
  EXPECT_EQ(Query(CmdName_version), QStringLiteral("T1.20.3"));
  EXPECT_EQ(Query(CmdName_printer_version), QStringLiteral("SIM-T FW V10.3.1"));
  EXPECT_EQ(SendSetVal(CmdName_speed, "6"), 0);
  EXPECT_EQ(Query(CmdName_speed), QStringLiteral("6"));
  EXPECT_EQ(SendSetValLower(CmdName_print_mode, "PEEL"), 0);
  QString text;
  int count = 0;
  GetVal2(CmdName_print_mode, count, text);
  EXPECT_EQ(text, QStringLiteral("peel"));
  GetValText(CmdName_dpi, text);
  EXPECT_EQ(text, QStringLiteral("203"));
  EXPECT_EQ(SendDoCmd(CmdName_reset_printer), 0);
  ASSERT_TRUE(simulator->Log().WaitFor(
      [](const QList<sim::SimEvent>& events) {
        return !events.isEmpty() && events.last().frame.Key() == "reset_printer";
      },
      10000));
  EXPECT_EQ(simulator->Log().Frames().last().verb, QByteArray("do"));
}

TEST_P(EndToEnd, KeyProtocolGetsAndSetsInTheZoneOfTheRun) {
  Start("sim-key-203", 1);
  bool ok = false;
  std::uint16_t dpi = 0;
  NumKeyGetWord(2, ok, false, static_cast<std::uint8_t>(core::Switches().paramZone), KeyNo_dpi, dpi);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dpi, 203);
  QString name;
  NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, name);
  EXPECT_TRUE(ok);
  EXPECT_EQ(name, QStringLiteral("SIM-K"));
  std::uint8_t mac[6] = {};
  NumKeyGetBuf(5, ok, false, 1, KeyNo_eth_mac, mac, 6);
  EXPECT_TRUE(ok);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(mac), 6), QByteArray::fromHex("001122334455"));

  core::Switches().paramZone = 0;
  NumKeySetText(4, ok, false, static_cast<std::uint8_t>(core::Switches().paramZone), KeyNo_bt_name,
                QStringLiteral("Line\r\nTwo"), false, KeyTextSize);
  ASSERT_TRUE(ok);
  NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, name);
  EXPECT_EQ(name, QStringLiteral("Line\r\nTwo")) << "key values may hold CR LF";
  EXPECT_EQ(simulator->Printer().KeyZone(KeyNo_bt_name), 0);
  std::uint32_t baud = 0;
  NumKeySetDword(3, ok, false, 1, KeyNo_com_baud, 115200);
  NumKeyGetDword(3, ok, false, 1, KeyNo_com_baud, baud);
  EXPECT_TRUE(ok);
  EXPECT_EQ(baud, 115200u);
  EXPECT_EQ(simulator->Printer().KeyZone(KeyNo_com_baud), 1);
}

TEST_P(EndToEnd, DeviceObjectInTheTextProtocol) {
  Start("sim-text-203", 2);
  QString value;
  EXPECT_EQ(device.GetBtSwitch(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("on"));
  EXPECT_EQ(device.GetBtSvcmask(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("0F"));
  EXPECT_EQ(device.GetEthSwitch(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("on"));
  EXPECT_EQ(device.SetEthSwitch(true, QStringLiteral("off")), 1);
  EXPECT_EQ(device.GetEthSwitch(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("off"));
  EXPECT_EQ(device.GetPaperWidth(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("104"));
  EXPECT_EQ(device.GetBtSimplePairing(true, value), 1);
  EXPECT_TRUE(value.isEmpty());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_P(EndToEnd, DeviceObjectInTheKeyProtocol) {
  Start("sim-key-203", 1);
  QString value;
  EXPECT_EQ(device.GetEthSwitch(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("1"));
  ASSERT_TRUE(device.OpenIfClosed(true)) << "the getter closed the port it opened";
  EXPECT_EQ(device.SetEthSwitch(false, QStringLiteral("0")), 1);
  EXPECT_EQ(device.GetEthSwitch(false, value), 1);
  EXPECT_EQ(value, QStringLiteral("0"));
  EXPECT_EQ(device.GetWlanSwitch(false, value), 1);
  EXPECT_EQ(value, QStringLiteral("0"));
  EXPECT_EQ(device.GetBtSimplePairing(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("0"));
  EXPECT_EQ(device.GetWlanKeyRequire(true, value), 1);
  EXPECT_EQ(value, QStringLiteral("1"));
  std::int32_t count = 0;
  device.GetVal(CmdName_printer, count, value);
  EXPECT_TRUE(value.isEmpty()) << "a key-protocol printer without that text key stays silent";
}

TEST_P(EndToEnd, SilentKeyGivesTheEmptyReplyAfterTheFullSchedule) {
  Start("sim-key-203", 1);
  sim::Faults f;
  f.silentTextKeys = {"version"};
  f.silentKeyNumbers = {KeyNo_density};
  SetFaults(f);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(Query(CmdName_version).isEmpty());
  EXPECT_GE(std::chrono::steady_clock::now() - before, 620ms);
  bool ok = true;
  std::uint8_t density = 0;
  NumKeyGetByte(1, ok, false, 1, KeyNo_density, density);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Query(CmdName_printer_version), QStringLiteral("SIM-K FW V20.1.8")) << "other keys still answer";
}

// The reply comes long after the reader's 620 ms, so even a reader slowed by a
// busy machine has given up; the drain follows once the printer has sent it.
TEST_P(EndToEnd, LateReplyMissesTheReaderAndSpoilsNothingAfterADrain) {
  Start("sim-text-203", 2);
  sim::Faults f;
  f.lateReplyMs = 2500;
  SetFaults(f);
  EXPECT_TRUE(Query(CmdName_speed).isEmpty());
  SetFaults({});
  ASSERT_TRUE(testenv::ReadUntilIdle(simulator->Server(), [] { DrainPortInput(); }));
  EXPECT_EQ(Query(CmdName_density), QStringLiteral("10"));
}

// The rest of a reply comes far past the readers' short wait after data, so a
// reader slowed by a busy machine has ended too; the drain follows once the
// printer has sent it.
TEST_P(EndToEnd, SplitReplyWithAGapIsCutByTheTextReaderAndFailsTheKeyReader) {
  Start("sim-key-203", 1);
  sim::Faults f;
  f.splitAfterBytes = 4;
  f.splitGapMs = 1500;
  SetFaults(f);
  const auto drainOnceSent = [this] {
    ASSERT_TRUE(testenv::ReadUntilIdle(simulator->Server(), [] { DrainPortInput(); }));
  };
  EXPECT_EQ(Query(CmdName_version), QStringLiteral("K1.0")) << "the reader ends at the first empty poll after data";
  drainOnceSent();
  bool ok = true;
  QString name;
  NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, name);
  EXPECT_FALSE(ok) << "part of a key value is a failed read";
  f.splitGapMs = 5;
  SetFaults(f);
  drainOnceSent();
  NumKeyGetText(4, ok, false, 1, KeyNo_bt_name, KeyTextSize, name);
  EXPECT_TRUE(ok) << "the rest of a value that comes soon is collected";
  EXPECT_EQ(name, QStringLiteral("SIM-K"));
}

// A value whose second piece comes a little after the reader's wait for the
// rest: the piece completes that value, and never passes for the next key's.
TEST_P(EndToEnd, TheTailOfASplitKeyValueIsNeverTheNextKeysValue) {
  Start("sim-key-203", 1);
  sim::Faults f;
  f.splitAfterBytes = 1;
  f.splitGapMs = 45;  // past the reader's two 20 ms waits, within its quiet look after them
  SetFaults(f);
  bool ok = false;
  std::uint16_t dpi = 0;
  NumKeyGetWord(2, ok, false, 1, KeyNo_dpi, dpi);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dpi, 203);
  std::uint8_t density = 0;
  NumKeyGetByte(1, ok, false, 1, KeyNo_density, density);
  EXPECT_TRUE(ok);
  EXPECT_EQ(density, 10) << "not the high byte of the dpi";
}

TEST_P(EndToEnd, ShortKeyReplyIsAFailedRead) {
  Start("sim-key-203", 1);
  sim::Faults f;
  f.shortKeyReplyBytes = 1;
  SetFaults(f);
  bool ok = true;
  std::uint16_t dpi = 0;
  NumKeyGetWord(2, ok, false, 1, KeyNo_dpi, dpi);
  EXPECT_FALSE(ok);
  std::uint32_t baud = 0;
  NumKeyGetDword(3, ok, false, 1, KeyNo_com_baud, baud);
  EXPECT_FALSE(ok) << "no zeros filled in as success";
  QString value;
  EXPECT_EQ(device.GetEthSwitch(false, value), 1) << "a one-byte value is whole";
}

// The values a configuration page reads, in the order it reads them.
struct KeyValues {
  std::uint8_t density = 0;
  std::uint16_t tearOff = 0xEEEE;
  std::uint16_t maxLength = 0;
  std::uint8_t ribbon = 0;
  std::uint16_t dpi = 0;
  int failed = 0;
};

KeyValues ReadKeyPage(std::chrono::milliseconds pauseBetween = 0ms) {
  KeyValues v;
  bool ok = false;
  auto count = [&] {
    v.failed += ok ? 0 : 1;
    std::this_thread::sleep_for(pauseBetween);
  };
  NumKeyGetByte(1, ok, false, 1, KeyNo_density, v.density);
  count();
  NumKeyGetWord(2, ok, false, 1, KeyNo_tear_off, v.tearOff);
  count();
  NumKeyGetWord(2, ok, false, 1, KeyNo_max_length, v.maxLength);
  count();
  NumKeyGetByte(1, ok, false, 1, KeyNo_sw_ribbon, v.ribbon);
  count();
  NumKeyGetWord(2, ok, false, 1, KeyNo_dpi, v.dpi);
  count();
  return v;
}

// A value made of the endless filler alone. When the machine starves the
// simulator's thread, its flood pauses long enough for the line to look quiet;
// a question then meets filler, which has no framing to tell it from an answer.
// That is garbage, never another key's bytes.
template <typename T>
bool IsFiller(T value) {
  T filler = 0;
  std::memset(&filler, static_cast<unsigned char>(sim::kFillerByte), sizeof filler);
  return value == filler;
}

// The printer's values, or reads that failed: never another key's bytes.
void ExpectRightOrFailed(const KeyValues& v) {
  EXPECT_TRUE(v.density == 10 || v.failed > 0 || IsFiller(v.density)) << int(v.density);
  EXPECT_TRUE(v.tearOff == 0 || v.tearOff == 0xEEEE || IsFiller(v.tearOff)) << v.tearOff;
  EXPECT_TRUE(v.maxLength == 800 || v.maxLength == 0 || IsFiller(v.maxLength)) << v.maxLength;
  EXPECT_TRUE(v.ribbon == 1 || v.ribbon == 0 || IsFiller(v.ribbon)) << int(v.ribbon);
  EXPECT_TRUE(v.dpi == 203 || v.dpi == 0 || IsFiller(v.dpi)) << v.dpi;
}

// A text reply made of one repeated character: the filler, decoded.
bool IsFillerText(const QString& text) { return !text.isEmpty() && text.count(text.front()) == text.size(); }

TEST_P(EndToEnd, KeyRepliesLongerThanAskedGiveEveryValueOfItsOwn) {
  Start("sim-key-203", 1);
  sim::Faults f;
  f.keyReplyExtraBytes = 6;
  SetFaults(f);
  const KeyValues v = ReadKeyPage();
  EXPECT_EQ(v.failed, 0);
  EXPECT_EQ(v.density, 10);
  EXPECT_EQ(v.tearOff, 0);
  EXPECT_EQ(v.maxLength, 800);
  EXPECT_EQ(v.ribbon, 1);
  EXPECT_EQ(v.dpi, 203);
  QString value;
  EXPECT_EQ(device.GetEthSwitch(false, value), 1);
  EXPECT_EQ(value, QStringLiteral("1"));
}

TEST_P(EndToEnd, StrayBytesWhileTheProgramIsSilentSpoilNoReply) {
  Start("sim-key-203", 1);
  sim::Faults f;
  f.strayBytes = "\x7F\x7F\x7F";
  f.straySilenceMs = 60;
  SetFaults(f);
  const KeyValues v = ReadKeyPage(150ms);
  EXPECT_EQ(v.failed, 0);
  EXPECT_EQ(v.density, 10);
  EXPECT_EQ(v.maxLength, 800);
  EXPECT_EQ(v.ribbon, 1) << "the ribbon is read, not the stray bytes";
  EXPECT_EQ(v.dpi, 203);
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(Query(CmdName_printer_version), QStringLiteral("SIM-K FW V20.1.8"));
}

TEST_P(EndToEnd, StrayBytesWhileTheProgramIsSilentSpoilNoTextReply) {
  Start("sim-text-203", 2);
  sim::Faults f;
  f.strayBytes = "\x7F\x7F\x7F";
  f.straySilenceMs = 60;
  SetFaults(f);
  for (const auto& [key, value] : {std::pair{CmdName_speed, "4"}, std::pair{CmdName_density, "10"},
                                   std::pair{CmdName_version, "T1.20.3"}}) {
    EXPECT_EQ(Query(key), QString::fromLatin1(value));
    std::this_thread::sleep_for(150ms);
  }
  QString text;
  GetValText(CmdName_dpi, text);
  EXPECT_EQ(text, QStringLiteral("203"));
}

// After its first answer the printer never stops sending. Every read ends,
// within its bounds, in the right value, a failed read or filler; once the
// printer is quiet and the port opened afresh, questions work again. Over a
// real line a busy machine can pause the printer's filler, so what a reader
// makes of a pause is asked on virtual time (HostileReplyTest); here only that
// nothing else is ever taken for an answer.
void ExpectEndlessReplyEndsInValuesOrErrors(EndToEnd& test, sim::Faults::Endless mode) {
  sim::Faults f;
  f.endlessReply = mode;
  test.simulator->Printer().SetFaults(f);
  const auto before = std::chrono::steady_clock::now();
  // Each answer ends its wait before the filler starts: a pause between the
  // questions lets the filler reach the next one.
  const KeyValues v = ReadKeyPage(30ms);
  ExpectRightOrFailed(v);
  if (mode == sim::Faults::Endless::Flood) {
    // The flood is queued ahead of every later answer, however the threads run.
    const bool allRight = v.failed == 0 && v.density == 10 && v.tearOff == 0 && v.maxLength == 800 &&
                          v.ribbon == 1 && v.dpi == 203;
    EXPECT_FALSE(allRight) << "a printer that never stops cannot answer every key";
  }
  QString text = QStringLiteral(">");
  ReadReplyText(text);
  EXPECT_TRUE(text == u">" || (text.startsWith(u'>') && IsFillerText(text.mid(1)))) << text.left(20).toStdString();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 30s);
  // Switched off, the printer stops: a new connection, or the serial line read
  // until the printer has sent what it had begun, leaves nothing to spoil an answer.
  test.simulator->Printer().SetFaults({});
  CloseCurrentPort();
  ASSERT_TRUE(OpenCurrentPort());
  ASSERT_TRUE(testenv::ReadUntilIdle(test.simulator->Server(), [] { DrainPortInput(); }));
  int count = 0;
  GetVal(CmdName_printer_version, count, text);
  EXPECT_EQ(text, QStringLiteral("SIM-K FW V20.1.8"));
}

TEST_P(EndToEnd, EndlessFloodEndsInValuesOrErrors) {
  Start("sim-key-203", 1);
  ExpectEndlessReplyEndsInValuesOrErrors(*this, sim::Faults::Endless::Flood);
}

TEST_P(EndToEnd, EndlessTrickleEndsInValuesOrErrors) {
  Start("sim-key-203", 1);
  ExpectEndlessReplyEndsInValuesOrErrors(*this, sim::Faults::Endless::Trickle);
}

// A printer full of files: 10,000 names of 12 characters, about 130 KB, come
// whole. Well under a second on an idle machine; the bound leaves room for a
// loaded one and for the sanitizers.
TEST_P(EndToEnd, TenThousandStoredFilesAreListedWhole) {
  Start("sim-text-203", 2);
  simulator->Printer().StoreNumberedFiles(10000);
  const auto begin = std::chrono::steady_clock::now();
  const ListReply reply = GetValList(CmdName_bitmaps);
  const auto took = std::chrono::steady_clock::now() - begin;
  ASSERT_EQ(reply.status, ListStatus::Complete);
  const QList<QByteArray> names = reply.bytes.split(',');
  ASSERT_EQ(names.size(), 10000);
  EXPECT_EQ(names.front(), "IMG00001.BMP");
  EXPECT_EQ(names.back(), "IMG10000.BMP");
  EXPECT_LT(took, 5s);
}

INSTANTIATE_TEST_SUITE_P(Channels, EndToEnd, ::testing::Values(Channel::Tcp, Channel::Pty), ChannelName);

class EndToEndTcp : public EndToEnd {};

TEST_P(EndToEndTcp, DroppedConnectionFailsTheQueryAndTheNextOpenReconnects) {
  Start("sim-text-203", 2);
  sim::Faults f;
  f.dropOnNextFrame = true;
  SetFaults(f);
  EXPECT_TRUE(Query(CmdName_speed).isEmpty());
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrDisconnected);
  ASSERT_TRUE(OpenCurrentPort2()) << "the broken connection is replaced";
  EXPECT_EQ(Query(CmdName_speed), QStringLiteral("4"));
}

TEST_P(EndToEndTcp, GetValRecoversFromADroppedConnectionByReopening) {
  Start("sim-text-203", 2);
  sim::Faults f;
  f.dropOnNextFrame = true;
  SetFaults(f);
  SendDoCmd(CmdName_buzzer_test);  // the printer drops the connection on this one
  ASSERT_TRUE(simulator->Log().WaitFor(
      [](const QList<sim::SimEvent>& events) {
        return !events.isEmpty() && events.last().type == sim::SimEvent::Type::Disconnected;
      },
      10000));
  std::this_thread::sleep_for(50ms);
  // The first write may still be taken by the socket; what counts is that the
  // query ends with the answer or an empty text, never a hang, and that the
  // port works again afterwards.
  Query(CmdName_speed);
  ASSERT_TRUE(OpenCurrentPort2());
  EXPECT_EQ(Query(CmdName_density), QStringLiteral("10"));
}

// A child process holds the printer task lock until told to let go.
TEST_P(EndToEndTcp, TaskLockHeldByAnotherProcess) {
  Start("sim-text-203", 2);
  CloseCurrentPort();
  CurrentSession().SetUsesTaskLock(true);
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::int32_t lock = dev::TryLockPrinterTask(PrinterTaskLockName());
    const char held = lock != 0 ? '1' : '0';
    (void)!::write(fromChild[1], &held, 1);
    char go = 0;
    (void)!::read(toChild[0], &go, 1);
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(fromChild[0], &held, 1), 1);
  ASSERT_EQ(held, '1');
  EXPECT_FALSE(OpenCurrentPort());
  EXPECT_EQ(CurrentSession().LastStatus(), -1);
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  const char go = 'g';
  (void)!::write(toChild[1], &go, 1);
  ::waitpid(child, nullptr, 0);
  ASSERT_TRUE(OpenCurrentPort());
  EXPECT_EQ(Query(CmdName_speed), QStringLiteral("4"));
  CloseCurrentPort();
  EXPECT_EQ(CurrentSession().LastStatus(), 0);
  EXPECT_EQ(CurrentSession().TaskLockHandle(), 0);
}

INSTANTIATE_TEST_SUITE_P(Channels, EndToEndTcp, ::testing::Values(Channel::Tcp), ChannelName);

}  // namespace
