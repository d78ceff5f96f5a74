// Opening and closing the current port: the device handle, the printer task
// lock (also held by another process), the open-failure boxes and the thread
// they are shown on.
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "PrinterIoFixture.h"
#include "core/CurrentLanguage.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"

using namespace printer;

namespace {

namespace dev = platform::device;

// The fixture hands over an open port on a live handle, so both are taken down first, and the
// records are cleared afterwards so that Opens() counts this test's call alone. A session handle
// of 0 stands for no handle, and the open must give up on it before the device is reached.
TEST_F(PrinterIoTest, OpenWithoutHandleAnswersMinusSixAndOpensNothing) {
  PrtLibClosePort();
  PrtLibDestroy();
  device.ClearRecords();
  EXPECT_EQ(CurrentSession().Handle(), 0);
  EXPECT_EQ(PrtLibOpenPort(QStringLiteral("USB")), NoPrinterHandleResult);
  EXPECT_EQ(device.Opens(), 0);
}

TEST_F(PrinterIoTest, DescriptorReachesTheTransportParsed) {
  PrtLibClosePort();
  device.ClearRecords();
  ASSERT_EQ(PrtLibOpenPort(QStringLiteral("NET,10.1.2.3,9101")), 0);
  ASSERT_EQ(device.OpenedDescriptors().size(), 1);
  EXPECT_EQ(device.OpenedDescriptors()[0].host, QStringLiteral("10.1.2.3"));
  EXPECT_EQ(device.OpenedDescriptors()[0].tcpPort, 9101);
  EXPECT_EQ(PrtLibOpenPort(QStringLiteral("C:\\printer.txt")), dev::kErrBadDescriptor);
}

// A child process holds the task lock until told to let go.
class LockHolder {
 public:
  // Two pipes carry one byte each way. The parent blocks until the child has reported its lock
  // attempt, so Held() is settled once the constructor returns and a test needs no sleep or
  // polling.
  LockHolder() {
    if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The lock is taken after the fork, so it belongs to the child and the test process meets it
      // as a foreign lock.
      const std::int32_t handle = dev::TryLockPrinterTask(PrinterTaskLockName());
      const char held = handle != 0 ? '1' : '0';
      (void)!::write(fromChild_[1], &held, 1);
      // The child parks here with the lock held. It has its own inherited copy of the pipe's write
      // end, so closing the parent's end would not wake it; it takes the byte that Release()
      // writes.
      char go = 0;
      (void)!::read(toChild_[0], &go, 1);
      // The lock is given back before the child leaves. It leaves through _exit, which skips
      // static destructors and exit handlers, because the child is a copy of the whole test
      // program and must not run that cleanup a second time.
      dev::UnLockPrinterTask(PrinterTaskLockName(), handle);
      ::_exit(0);
    }
    char held = 0;
    // The byte is looked at after the read is known to have delivered one, so a failed read counts
    // as not held.
    held_ = ::read(fromChild_[0], &held, 1) == 1 && held == '1';
  }
  ~LockHolder() { Release(); }
  bool Held() const { return held_; }
  // Waits for the child to end, so the lock is free again when this returns and the next open may
  // rely on it. Calls without a live child do nothing, which lets a test release early and the
  // destructor call it again.
  void Release() {
    if (pid_ <= 0) return;
    const char go = 'g';
    (void)!::write(toChild_[1], &go, 1);
    ::waitpid(pid_, nullptr, 0);
    // Marks the child as reaped; otherwise the destructor would write to it and wait for it again.
    pid_ = -1;
  }

 private:
  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

// Follows one descriptor through refusal and recovery: the open fails while the child holds the
// lock and succeeds once it has let go.
TEST_F(PrinterIoTest, TaskLockHeldByAnotherProcessRefusesTheOpen) {
  PrtLibClosePort();
  device.ClearRecords();
  // Set after the close above: with the flag on, a close first unlocks, and without a held lock
  // that fails and leaves the port open.
  CurrentSession().SetUsesTaskLock(true);
  LockHolder other;
  ASSERT_TRUE(other.Held());
  EXPECT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), -1);
  EXPECT_EQ(device.Opens(), 0) << "the port stays closed";
  // Close unlocks before it touches the device. This process owns no lock here, so the unlock
  // status comes back and Closes() stays at 0.
  EXPECT_EQ(PrtLibClosePort(), dev::kErrLockFailed) << "close fails with the unlock status";
  EXPECT_EQ(device.Closes(), 0);
  other.Release();
  EXPECT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
  EXPECT_NE(CurrentSession().TaskLockHandle(), 0);
  EXPECT_EQ(PrtLibClosePort(), 0);
  EXPECT_EQ(CurrentSession().TaskLockHandle(), 0);
}

// Opening twice must not pile up locks. The handle changes, the old one can no longer be unlocked,
// and a fresh attempt gets 0, so exactly the second lock is in force.
TEST_F(PrinterIoTest, SecondOpenReleasesTheHeldLockBeforeTakingItAgain) {
  PrtLibClosePort();
  CurrentSession().SetUsesTaskLock(true);
  ASSERT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
  const std::int32_t first = CurrentSession().TaskLockHandle();
  ASSERT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
  EXPECT_NE(CurrentSession().TaskLockHandle(), first);
  EXPECT_EQ(dev::UnLockPrinterTask(PrinterTaskLockName(), first), dev::kErrLockFailed) << "already released";
  // The attempt comes from the same process and is still refused, so the lock is not re-entrant.
  // That is why the second open has to release before it locks.
  EXPECT_EQ(dev::TryLockPrinterTask(PrinterTaskLockName()), 0) << "held by the second open";
  EXPECT_EQ(PrtLibClosePort(), 0);
}

// The open takes the lock first and then finds no printer handle, so it answers an error with the
// lock still held. The fixture's TearDown unlocks whenever the lock handle is not 0, which keeps
// the next test from meeting it.
TEST_F(PrinterIoTest, LockTakenBeforeTheMissingHandleCheckStaysHeld) {
  PrtLibClosePort();
  PrtLibDestroy();
  CurrentSession().SetUsesTaskLock(true);
  EXPECT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), NoPrinterHandleResult);
  EXPECT_NE(CurrentSession().TaskLockHandle(), 0);
}

// The open-failure boxes of the text protocol's openers and what each sender
// answers when its open fails.
struct OpenFailCase {
  // Becomes part of the generated test name, so it may hold letters, digits and underscores and
  // must be unique in the table.
  const char* name;
  // Brings the openers' different answers to one int; the bool ones are mapped to 1 for open and 0
  // for failed.
  std::function<int()> call;
  int result;
  bool box;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const OpenFailCase& c, std::ostream* os) { *os << c.name; }

// The answers to a failed open differ between senders: OpenSendDoCmd gives -1, the other senders
// 0.
const OpenFailCase kOpenFailCases[] = {
    {"OpenCurrentPort", [] { return OpenCurrentPort() ? 1 : 0; }, 0, true},
    {"OpenCurrentPort3", [] { return OpenCurrentPort3() ? 1 : 0; }, 0, true},
    {"OpenTextQuiet",
     [] {
       QString e;
       const bool ok = OpenCurrentPortText(e, false);
       // Three outcomes are kept apart: 1 is an unexpected open, 0 a failure with the right error
       // text, 9 a failure with another text.
       return ok ? 1 : (e == core::Language().errOpenPort ? 0 : 9);
     },
     0, false},
    {"OpenTextWithBox",
     [] {
       QString e;
       return OpenCurrentPortText(e, true) ? 1 : 0;
     },
     0, true},
    {"Reopen",
     [] {
       // Reopen is judged by the status it leaves in the session, so 0 here means that the device
       // error was recorded.
       ReopenCurrentPort();
       return CurrentSession().LastStatus() == dev::kErrNoDevice ? 0 : 1;
     },
     0, false},
    {"OpenSendDoCmd", [] { return OpenSendDoCmd(CmdName_reset_printer); }, -1, true},
    {"OpenSendDoCmd2", [] { return OpenSendDoCmd2(CmdName_reset_printer); }, 0, true},
    {"OpenSendDoCmdValue", [] { return OpenSendDoCmdValue(CmdName_download, "x"); }, 0, true},
    {"OpenSendDoCmdArgValue", [] { return OpenSendDoCmdArgValue(CmdName_delete, CmdName_fonts, "x"); }, 0, true},
    {"OpenGetValReply",
     [] {
       std::uint8_t b[4];
       return OpenGetValReply(CmdName_printer_status, b, 4);
     },
     0, true},
    {"GetValArgReply",
     [] {
       // The call takes no length and fills five bytes, so the buffer must have room for five.
       std::uint8_t b[5];
       return GetValArgReply(CmdName_template_offset, "T1", b);
     },
     0, true},
};

class OpenFailure : public PrinterIoTest, public ::testing::WithParamInterface<OpenFailCase> {};

TEST_P(OpenFailure, AnswersAndShowsTheBox) {
  PrtLibClosePort();
  device.ClearRecords();
  // Set after the fixture's own open has succeeded, so the failure strikes the call under test.
  device.SetOpenStatus(dev::kErrNoDevice);
  EXPECT_EQ(GetParam().call(), GetParam().result);
  EXPECT_TRUE(device.Writes().isEmpty());
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrNoDevice);
  const auto boxes = dialogs.Messages();
  // An assertion rather than an expectation, because boxes[0] is read below.
  ASSERT_EQ(boxes.size(), GetParam().box ? 1u : 0u);
  if (GetParam().box) {
    EXPECT_EQ(boxes[0].text, QStringLiteral("Port cannot be opened"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Error);
  }
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenFailure, ::testing::ValuesIn(kOpenFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the thread each box is shown on.
class ThreadRecordingDialogs : public platform::ScriptedDialogs {
 public:
  // Runs on whichever thread shows the box. The member is atomic because the test reads it from
  // its own thread, and the base class still records and answers the request.
  platform::MsgResult Message(const platform::MessageRequest& request) override {
    shownOn = QThread::currentThread();
    return ScriptedDialogs::Message(request);
  }
  std::atomic<QThread*> shownOn{nullptr};
};

// The worker's open fails and its box has to travel to the GUI thread, so this thread must keep
// handling events until the worker is done. Joining straight away would block the thread that the
// box needs.
TEST_F(PrinterIoTest, BoxOfAWorkerIsShownOnTheGuiThread) {
  PrtLibClosePort();
  device.SetOpenStatus(dev::kErrNoDevice);
  ThreadRecordingDialogs recording;
  platform::ScopedDialogs scoped(recording);
  std::atomic<bool> done{false};
  // Starts as true, so the false expected at the end can come from nothing but the worker's own
  // result.
  std::atomic<bool> opened{true};
  std::thread worker([&] {
    opened = OpenCurrentPort2();
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) QCoreApplication::processEvents();
  worker.join();
  EXPECT_FALSE(opened);
  EXPECT_EQ(recording.shownOn.load(), QCoreApplication::instance()->thread());
}

// The first sender opens the port and the plain one reuses it: one open, two writes, no close.
TEST_F(PrinterIoTest, SendersWriteOnTheOpenPortAndLeaveItOpen) {
  PrtLibClosePort();
  device.ClearRecords();
  EXPECT_EQ(OpenSendDoCmd(CmdName_calibrate_sensor), 0);
  EXPECT_EQ(SendDoCmd(CmdName_reset_printer), 0);
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(device.Closes(), 0);
  EXPECT_EQ(device.Writes().size(), 2);
  device.SetWriteStatus(dev::kErrWriteFailed);
  EXPECT_EQ(SendDoCmd(CmdName_reset_printer), -1);
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrWriteFailed);
  // The answer separates the two failures of this sender: 0 when the open fails, as in the table
  // above, and -1 when the open works but the write does not.
  EXPECT_EQ(OpenSendDoCmd2(CmdName_reset_printer), -1) << "-1 after a successful open means the write failed";
}

// Eight bytes are on offer and five are taken, so "12345678" yields "12345" and the answer 5.
// Unlike the plain senders, this call closes the port it opened.
TEST_F(PrinterIoTest, ArgReplyOpensReadsFiveBytesAndCloses) {
  PrtLibClosePort();
  device.ClearRecords();
  device.ReplyToNextWrite({{10, "12345678"}});
  std::uint8_t buf[8] = {};
  EXPECT_EQ(GetValArgReply(CmdName_template_offset, "T1", buf), 5);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), 5), QByteArray("12345"));
  EXPECT_EQ(device.Written(), Hex("1B1C2620563120") + "getval \"template_offset\" \"T1\"\r\n");
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(device.Closes(), 1);
}

}  // namespace
