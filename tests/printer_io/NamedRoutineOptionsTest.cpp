// The routines known by name differ only in the options they hand to one
// routine. Each row is a situation in which two of them behave differently.
#include <functional>
#include <vector>

#include "PrinterIoFixture.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

namespace dev = platform::device;

// Setting puts these bytes before a row's line and "\r\n" after it, so the rows of kSetCases hold
// only the readable command text.
const QByteArray kPrefix = Hex("1B1C2620563120");

class NamedRoutine : public PrinterIoTest {
 protected:
  void SetUp() override {
    PrinterIoTest::SetUp();
    // Put in after the base SetUp, so it is the sink in force while the test body runs. It drops
    // the first string and keeps the text, which is all the rows compare.
    CurrentSession().SetErrorSink(
        [this](const QString&, const QString& text) { reports << text; });
  }
  QStringList reports;
};

// Opening, on the fixture's open port or a closed one, whose next open answers `openStatus`.
struct OpenCase {
  const char* name;
  bool startOpen;
  // Matters only if the routine really opens: the row that keeps an open connection has
  // kErrNoDevice here and still expects a last status of 0.
  std::int32_t openStatus;
  std::function<void()> open;
  std::int32_t lastStatus;
  int closes;
  QStringList reports;  // the texts reported
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

// The first two rows differ only in the routine: status 5 is a reported failure for
// OpenCurrentPort and passes silently in NumKeyOpenPort, though both leave 5 as the last status.
// The third shows that the key open does report other statuses, with the number after a colon.
const OpenCase kOpenCases[] = {
    {"CurrentPortTakesOnlyZero", false, 5, [] { OpenCurrentPort(); }, 5, 0, {"Port cannot be opened"}},
    {"KeyOpenTakesFiveToo", false, 5, [] { NumKeyOpenPort(); }, 5, 0, {}},
    {"KeyOpenNamesTheStatus", false, dev::kErrNoDevice, [] { NumKeyOpenPort(); }, dev::kErrNoDevice, 0,
     {"Port cannot be opened:7003"}},
    {"TextOpenQuietWhenAsked", false, dev::kErrNoDevice,
     [] {
       // The text goes to this local, which the row ignores; the false is what keeps the failure
       // from the sink.
       QString e;
       OpenCurrentPortText(e, false);
     },
     dev::kErrNoDevice, 0, {}},
    {"CurrentPortKeepsAnOpenConnection", true, dev::kErrNoDevice, [] { OpenCurrentPort2(); }, 0, 0, {}},
    {"ReopenClosesFirstAndStaysQuiet", true, dev::kErrNoDevice, [] { ReopenCurrentPort(); }, dev::kErrNoDevice, 1,
     {}},
};

class Opening : public NamedRoutine, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(Opening, FollowsItsOptions) {
  const OpenCase& c = GetParam();
  // Closed before ClearRecords, so this close is not counted. The 1 expected of ReopenCurrentPort
  // is therefore its own close.
  if (!c.startOpen) PrtLibClosePort();
  device.ClearRecords();
  device.SetOpenStatus(c.openStatus);
  c.open();
  EXPECT_EQ(CurrentSession().LastStatus(), c.lastStatus);
  EXPECT_EQ(device.Closes(), c.closes);
  EXPECT_EQ(reports, c.reports);
}

INSTANTIATE_TEST_SUITE_P(Routines, Opening, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing, with the task lock in use but not held, so every close fails with
// the unlock status.
struct RoutineCloseCase {
  const char* name;
  const char* descriptor;
  std::function<void()> close;
  // True if the close stores kErrLockFailed as the last status, false if the status from before
  // the close stays.
  bool statusKept;
  int pauseMs;
};

void PrintTo(const RoutineCloseCase& c, std::ostream* os) { *os << c.name; }

// CloseCurrentPortEth runs on two descriptors to show that its pause depends on the port: 1000 ms
// for NET, none for LPT1. NumKeyClosePort gets the NET descriptor too, so its 0 is not due to the
// port.
const RoutineCloseCase kCloseCases[] = {
    {"CloseKeepsTheStatus", "NET,10.0.0.9,9100", [] { CloseCurrentPort(); }, true, 0},
    {"EthPausesOnTheNetwork", "NET,10.0.0.9,9100", [] { CloseCurrentPortEth(); }, false, 1000},
    {"EthClosesAtOnceElsewhere", "LPT1", [] { CloseCurrentPortEth(); }, false, 0},
    {"KeyCloseKeepsNothingAndNeverPauses", "NET,10.0.0.9,9100", [] { NumKeyClosePort(); }, false, 0},
};

class Closing : public NamedRoutine, public ::testing::WithParamInterface<RoutineCloseCase> {};

TEST_P(Closing, FollowsItsOptions) {
  const RoutineCloseCase& c = GetParam();
  CurrentSession().SetPortDescriptor(QString::fromLatin1(c.descriptor));
  CurrentSession().SetUsesTaskLock(true);
  // Neither 0 nor the lock failure, so a close that overwrites the status with either one fails
  // the rows that expect it untouched.
  constexpr std::int32_t kEarlierStatus = 4242;
  CurrentSession().SetLastStatus(kEarlierStatus);
  c.close();
  EXPECT_EQ(CurrentSession().LastStatus(), c.statusKept ? dev::kErrLockFailed : kEarlierStatus);
  // Compared exactly, which works because the fixture's clock is virtual.
  EXPECT_EQ(Elapsed(), c.pauseMs);
  EXPECT_TRUE(reports.isEmpty()) << "a failed close of the current port is never reported";
}

INSTANTIATE_TEST_SUITE_P(Routines, Closing, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting a value, the printer answering "ok" 10 ms after the line.
struct SetCase {
  const char* name;
  std::function<int(std::uint8_t*)> send;
  // Without the prefix and the line end, which the test adds.
  QByteArray line;
  int reads;
  // The number of reply bytes for the routines that read, so 2 for "ok", and 0 for those that only
  // send.
  int result;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// The value is "AbC" in each row, so a routine that lower-cases shows it in the line written.
const SetCase kSetCases[] = {
    {"SetValKeepsTheCase", [](std::uint8_t*) { return SendSetVal(CmdName_bt_name, "AbC"); },
     "setval \"bt_name\" \"AbC\"", 0, 0},
    {"SetVal3KeepsTheCase", [](std::uint8_t*) { return SendSetVal3(CmdName_bt_name, "AbC"); },
     "setval \"bt_name\" \"AbC\"", 0, 0},
    {"LowerLowerCases", [](std::uint8_t*) { return SendSetValLower(CmdName_bt_name, "AbC"); },
     "setval \"bt_name\" \"abc\"", 0, 0},
    {"BytesReplyKeepsTheCaseAndReads",
     [](std::uint8_t* buf) { return SendSetValBytesReply(CmdName_bt_name, QStringLiteral("AbC"), buf, 4); },
     "setval \"bt_name\" \"AbC\"", 1, 2},
    {"LowerReplyLowerCasesAndReads",
     [](std::uint8_t* buf) { return SendSetValLowerReply(CmdName_bt_name, "AbC", buf, 4); },
     "setval \"bt_name\" \"abc\"", 1, 2},
};

class Setting : public NamedRoutine, public ::testing::WithParamInterface<SetCase> {};

TEST_P(Setting, FollowsItsOptions) {
  const SetCase& c = GetParam();
  // Queued for the rows that read nothing as well: their 0 reads then mean that the routine did
  // not ask, not that no answer was coming.
  device.ReplyToNextWrite({{10, "ok"}});
  std::uint8_t buf[4] = {};
  EXPECT_EQ(c.send(buf), c.result);
  EXPECT_EQ(device.Written(), kPrefix + c.line + "\r\n");
  EXPECT_EQ(device.Reads().size(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(Routines, Setting, ::testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A single-shot query whose write fails while five bytes wait to be read.
struct ReplyOnceCase {
  const char* name;
  std::function<int(std::uint8_t*)> query;
  int reads;
  int result;
  int closes;
};

void PrintTo(const ReplyOnceCase& c, std::ostream* os) { *os << c.name; }

// Five bytes wait and five are asked for, so a routine that goes on after the failed write returns
// 5. The one that gives up returns -1 without a read and closes the port.
const ReplyOnceCase kReplyOnceCases[] = {
    {"ReplyReadsAfterAFailedWrite", [](std::uint8_t* buf) { return GetValReply(CmdName_printer_status, buf, 5); }, 1,
     5, 0},
    {"OpenReplyReadsAndLeavesThePortOpen",
     [](std::uint8_t* buf) { return OpenGetValReply(CmdName_printer_status, buf, 5); }, 1, 5, 0},
    {"ArgReplyGivesUpAndCloses",
     [](std::uint8_t* buf) { return GetValArgReply(CmdName_template_offset, "T1", buf); }, 0, -1, 1},
};

class ReplyOnce : public NamedRoutine, public ::testing::WithParamInterface<ReplyOnceCase> {};

TEST_P(ReplyOnce, FollowsItsOptions) {
  const ReplyOnceCase& c = GetParam();
  device.SetWriteStatus(dev::kErrWriteFailed);
  // Deliver does not tie the bytes to a write as ReplyToNextWrite does, so they can be read even
  // though the write fails.
  device.Deliver(0, "12345");
  std::uint8_t buf[5] = {};
  EXPECT_EQ(c.query(buf), c.result);
  EXPECT_EQ(device.Reads().size(), c.reads);
  EXPECT_EQ(device.Closes(), c.closes);
}

INSTANTIATE_TEST_SUITE_P(Routines, ReplyOnce, ::testing::ValuesIn(kReplyOnceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
