// The companion library's port callbacks and message sink, the anonymous
// thread and the device-information record.
#include <QCoreApplication>
#include <QPointer>
#include <chrono>
#include <vector>

#include "PrinterIoFixture.h"
#include "core/CommandsMessage.h"
#include "printer_io/AnonymousThread.h"
#include "printer_io/DeviceInfo.h"

using namespace printer;

namespace {

namespace dev = platform::device;

// The inherited SetUp leaves the port open; the callbacks are tested from a closed port with empty
// records.
class CallbackTest : public PrinterIoTest {
 protected:
  void SetUp() override {
    PrinterIoTest::SetUp();
    PrtLibClosePort();
    device.ClearRecords();
  }
};

// Two results are reported: the return value says whether the port is in the wanted state, the
// code how it got there. Code 1 means the call did the work and 3 that nothing was left to do, and
// both return 1. The flag goes to -1 on open and back to 0 on close, and the device sees one open
// and one close for two calls of each.
TEST_F(CallbackTest, OpenAndCloseFollowTheFlag) {
  std::int32_t code = 0;
  EXPECT_EQ(IoCbIsPortOpen(), 0);
  EXPECT_EQ(IoCbOpenPort(&code), 1);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(CurrentSession().CompanionPortFlag(), -1);
  EXPECT_EQ(IoCbIsPortOpen(), 1);
  EXPECT_EQ(IoCbOpenPort(&code), 1);
  EXPECT_EQ(code, 3) << "already open";
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(IoCbClosePort(&code), 1);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(CurrentSession().CompanionPortFlag(), 0);
  EXPECT_EQ(IoCbClosePort(&code), 1);
  EXPECT_EQ(code, 3) << "was not open";
  EXPECT_EQ(device.Closes(), 1);
}

// Code 2 goes with a return of 0. A failed step leaves the flag as it was: 0 after the failed
// open, -1 after the failed close. The errors show up in the code and, for the open, in the
// session status, not in a box.
TEST_F(CallbackTest, FailedOpenAndCloseAnswerCodeTwoWithoutBoxes) {
  std::int32_t code = 0;
  device.SetOpenStatus(dev::kErrNoDevice);
  EXPECT_EQ(IoCbOpenPort(&code), 0);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(CurrentSession().CompanionPortFlag(), 0);
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrNoDevice);
  // Forced to open, since a flag of 0 would answer code 3 without trying to close.
  CurrentSession().SetCompanionPortFlag(-1);
  CurrentSession().SetUsesTaskLock(true);  // no lock held: the unlock before the close fails
  EXPECT_EQ(IoCbClosePort(&code), 0);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(CurrentSession().CompanionPortFlag(), -1);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(CallbackTest, AnyNonZeroFlagReadsAsOpen) {
  CurrentSession().SetCompanionPortFlag(5);
  EXPECT_EQ(IoCbIsPortOpen(), 1);
  // The flag was set by hand with no open behind it, so it is put back by hand as well.
  CurrentSession().SetCompanionPortFlag(0);
}

// Covers both sides of the open: with the port closed, the calls return 0 and the write leaves
// kErrNotOpen in the session.
TEST_F(CallbackTest, WriteAndReadGoThroughTheCurrentPort) {
  std::int32_t code = 0;
  std::int32_t read = -1;
  char buf[8] = {};
  EXPECT_EQ(IoCbWriteData("ab", 2), 0) << "the port is not open";
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrNotOpen);
  EXPECT_EQ(IoCbReadData(buf, 8, &read), 0);
  ASSERT_EQ(IoCbOpenPort(&code), 1);
  // Queued before the write, because the fake printer ties a reply to the next write. The read
  // asks for 8 bytes and reports the 3 that came.
  device.ReplyToNextWrite({{0, "xyz"}});
  EXPECT_EQ(IoCbWriteData("ab", 2), 1);
  EXPECT_EQ(IoCbReadData(buf, 8, &read), 1);
  EXPECT_EQ(read, 3);
  EXPECT_EQ(QByteArray(buf, 3), QByteArray("xyz"));
  EXPECT_EQ(device.Written(), QByteArray("ab"));
  IoCbClosePort(&code);
}

// Calls the message sink the way the library does: texts as (bytes, length
// address, unused) with the four numbers behind addresses.
struct Message {
  // Sized up front for the indexes 0 to 6 used by Send.
  std::vector<QByteArray> texts = std::vector<QByteArray>(7);
  // Kept apart from the texts' own sizes, so a test can count fewer bytes than a text holds. A
  // text whose length is left at 0 reads as empty.
  std::vector<std::int32_t> lengths = std::vector<std::int32_t>(7, 0);
  std::int32_t nums[4] = {0, 0, 0, 0};

  // The addresses point into this object and are used during the call. The argument order matters:
  // the first text with its length, then zeros, the kind in seventh place, the four numbers, and
  // the other six texts in groups of three.
  NvBool Send(NvArg kind) {
    auto p = [this](int i) { return reinterpret_cast<NvArg>(texts[i].constData()); };
    auto l = [this](int i) { return reinterpret_cast<NvArg>(&lengths[i]); };
    auto n = [this](int i) { return reinterpret_cast<NvArg>(&nums[i]); };
    return IoCbCommunicationED(p(0), l(0), 0, 0, 0, 0, kind, n(0), n(1), n(2), n(3), p(1), l(1), 0, p(2), l(2), 0, p(3),
                               l(3), 0, p(4), l(4), 0, p(5), l(5), 0, p(6), l(6), 0);
  }
};

class MessageSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink is called inside Send, so a test can look at the received messages straight after
    // it without handling events.
    SetIoMessageSink([this](const core::CommandsMessage& m) { received.push_back(m); });
  }
  std::vector<core::CommandsMessage> received;
};

// The answer is 0 for both kinds, so a caller cannot tell from it whether the message was passed
// on; the received list shows it.
TEST_F(MessageSinkTest, OnlyKindTwoIsQueuedAndTheAnswerIsAlwaysFalse) {
  Message m;
  EXPECT_EQ(m.Send(1), 0);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(m.Send(2), 0);
  ASSERT_EQ(received.size(), 1u);
  for (const QString* text : {&received[0].Text1, &received[0].Text2, &received[0].Text3, &received[0].Text4,
                              &received[0].Text5, &received[0].Text6, &received[0].Text7}) {
    EXPECT_TRUE(text->isEmpty());
  }
}

// The length decides where a text ends, not a zero byte: "done" plus its zero with length 4 gives
// four characters, while "a", zero, "b" with length 3 keeps all three.
TEST_F(MessageSinkTest, TextsAreExactlyTheirCountedBytes) {
  Message m;
  m.texts[0] = QByteArray("done\0", 5);
  m.lengths[0] = 4;  // the trailing zero is not counted
  m.texts[1] = QByteArray("a\0b", 3);
  m.lengths[1] = 3;  // a zero inside the count stays
  // The single byte E9 must turn into one character, é. Read as UTF-8 it would be an incomplete
  // sequence.
  m.texts[6] = "caf\xE9";
  m.lengths[6] = 4;
  m.nums[0] = 7;
  m.nums[3] = -2;
  m.Send(2);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Text1, QStringLiteral("done"));
  // The explicit count keeps the zero in the expected string; without it the conversion would stop
  // after "a".
  EXPECT_EQ(received[0].Text2, QString::fromUtf16(u"a\0b", 3));
  EXPECT_EQ(received[0].Text7, QStringLiteral("caf\u00e9"));
  EXPECT_EQ(received[0].Num1, 7);
  EXPECT_EQ(received[0].Num4, -2);
}

// An address of 0 must not be followed: texts come out empty and numbers as 0, and the message is
// still delivered.
TEST_F(MessageSinkTest, MissingAddressesReadAsEmpty) {
  EXPECT_EQ(IoCbCommunicationED(0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
            0);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Num1, 0);
}

// Handles events until the condition holds or ten seconds have passed. The condition is evaluated
// repeatedly, and once more at the end, so it must be free of side effects.
bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents();
    // Deferred deletes are sent explicitly, because processEvents does not deliver them when no
    // event loop is running, and the tests below wait for an object to delete itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return done();
}

// The QPointer turns null when the thread object is destroyed, which makes the self-deletion
// visible without touching a dead object.
TEST(AnonymousThread, RunsItsProcedureOnceAndFreesItself) {
  std::atomic<int> runs{0};
  QPointer<AnonymousThread> thread = AnonymousThread::Create([&] { ++runs; });
  EXPECT_FALSE(thread->isRunning()) << "made suspended";
  thread->StartThread();
  EXPECT_TRUE(WaitUntil([&] { return thread.isNull(); }));
  EXPECT_EQ(runs, 1);
}

TEST(AnonymousThread, StopBeforeStartHasNoLastingEffect) {
  // Starts as true, so false at the end proves both that the procedure ran and that it found the
  // early request cleared.
  std::atomic<bool> sawStop{true};
  std::atomic<bool> release{false};
  // Declared before it is assigned, so the procedure can capture it by reference and reach its own
  // thread object.
  QPointer<AnonymousThread> thread;
  thread = AnonymousThread::Create([&] {
    sawStop = thread->StopRequested.load();
    while (!release) QThread::msleep(1);
  });
  thread->RequestStop();
  thread->StartThread();
  release = true;
  EXPECT_TRUE(WaitUntil([&] { return thread.isNull(); }));
  EXPECT_FALSE(sawStop);
}

TEST(AnonymousThread, ProcedureEndsWhenAskedToStop) {
  std::atomic<int> loops{0};
  QPointer<AnonymousThread> thread;
  thread = AnonymousThread::Create([&] {
    while (!thread->StopRequested) {
      ++loops;
      QThread::msleep(1);
    }
  });
  thread->StartThread();
  // Waits until the procedure is in its loop; a request made before the start would be dropped, as
  // the test above shows.
  ASSERT_TRUE(WaitUntil([&] { return loops > 0; }));
  thread->RequestStop();
  EXPECT_TRUE(WaitUntil([&] { return thread.isNull(); }));
}

TEST(DevData, ResetRestoresTheInitialRecord) {
  DeviceInfo data;
  EXPECT_EQ(data.Version, QStringLiteral("1.0.0.0"));
  data.ReadStatus = 3;
  data.Text = QStringLiteral("x");
  data.ReadStatus2 = -1;
  data.Version = QStringLiteral("2.1");
  data.Reset();
  EXPECT_EQ(data.ReadStatus, 0);
  EXPECT_TRUE(data.Text.isEmpty());
  EXPECT_EQ(data.ReadStatus2, 0);
  EXPECT_EQ(data.Version, QStringLiteral("1.0.0.0"));
}

}  // namespace
