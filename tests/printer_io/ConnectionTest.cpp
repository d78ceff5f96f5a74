// The connection that holds the current port for a flow: it opens the port of
// the session it is handed, closes it on every way out and exactly once, and
// can be moved to whoever finishes the work.
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "PrinterIoFixture.h"
#include "platform/Clock.h"
#include "printer_io/Connection.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PortCallbacks.h"
#include "printer_io/PrinterDevice.h"

using namespace printer;

namespace {

namespace dev = platform::device;

class ConnectionTest : public PrinterIoTest {
 protected:
  void SetUp() override {
    PrinterIoTest::SetUp();
    PrtLibClosePort();
    device.ClearRecords();
    CurrentSession().SetErrorSink([this](const QString&, const QString& text) { reports << text; });
  }
  QStringList reports;
};

TEST_F(ConnectionTest, OpensTheCurrentPortAndClosesItWhenItGoes) {
  {
    const Connection port = ConnectCurrentPort();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.OpenStatus().Ok());
    EXPECT_EQ(device.Opens(), 1);
    EXPECT_EQ(device.Closes(), 0);
  }
  EXPECT_EQ(device.Closes(), 1);
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ConnectionTest, ClosesOnAnExceptionToo) {
  try {
    const Connection port = ConnectCurrentPort();
    throw std::runtime_error("a step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(device.Closes(), 1);
}

TEST_F(ConnectionTest, AFailedOpenIsReportedAsAskedAndLeavesNothingToClose) {
  device.SetOpenStatus(dev::kErrNoDevice);
  {
    const Connection quiet = ConnectCurrentPort({.report = false});
    EXPECT_FALSE(quiet.IsOpen());
    EXPECT_EQ(quiet.OpenStatus().Code(), dev::kErrNoDevice);
    EXPECT_EQ(quiet.OpenError(), QStringLiteral("Port cannot be opened"));
    EXPECT_TRUE(reports.isEmpty());
    const Connection reported = ConnectCurrentPort({.statusInText = true});
    EXPECT_EQ(reported.OpenError(), QStringLiteral("Port cannot be opened:7003"));
  }
  EXPECT_EQ(reports, QStringList{QStringLiteral("Port cannot be opened:7003")});
  EXPECT_EQ(device.Closes(), 0);
  EXPECT_EQ(CurrentSession().LastStatus(), dev::kErrNoDevice);
}

TEST_F(ConnectionTest, CloseClosesOnceAndEarly) {
  Connection port = ConnectCurrentPort();
  EXPECT_EQ(port.Close(), 0);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(device.Closes(), 1);
  EXPECT_EQ(port.Close(), 0) << "nothing left to close";
  EXPECT_EQ(device.Closes(), 1);
}

// How a connection closes: CloseCurrentPort's way by default, or the
// options it was made with, or those Close is given.
struct CloseCase {
  const char* name;
  CloseOptions made;
  std::optional<CloseOptions> atClose;
  bool statusKept;
  int pauseMs;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ConnectionClose : public ConnectionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ConnectionClose, FollowsItsCloseOptions) {
  const CloseCase& c = GetParam();
  CurrentSession().SetPortDescriptor(QStringLiteral("NET,10.0.0.9,9100"));
  {
    Connection port = ConnectCurrentPort({}, c.made);
    ASSERT_TRUE(port.IsOpen());
    // The task lock in use but not held: the close fails with the unlock status.
    CurrentSession().SetUsesTaskLock(true);
    CurrentSession().SetLastStatus(4242);
    const std::uint32_t before = clock.TickCount();
    if (c.atClose) port.Close(*c.atClose);
    else port.Close();
    EXPECT_EQ(static_cast<int>(clock.TickCount() - before), c.pauseMs);
  }
  EXPECT_EQ(CurrentSession().LastStatus(), c.statusKept ? dev::kErrLockFailed : 4242);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ConnectionClose,
    ::testing::Values(CloseCase{"PlainKeepsTheStatus", {}, std::nullopt, true, 0},
                      CloseCase{"EthPausesOnTheNetwork", CloseEth, std::nullopt, false, 1000},
                      CloseCase{"CloseCanBeGivenOtherOptions", {}, CloseEth, false, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectionTest, AMovedConnectionClosesOnceWhereItEndsUp) {
  std::optional<Connection> held;
  {
    Connection port = ConnectCurrentPort();
    held = std::move(port);
    EXPECT_FALSE(port.IsOpen()) << "the moved-from connection holds nothing";
  }
  EXPECT_EQ(device.Closes(), 0) << "the port stays open past the scope that opened it";
  EXPECT_TRUE(held->IsOpen());
  held.reset();
  EXPECT_EQ(device.Closes(), 1);
}

TEST_F(ConnectionTest, AssigningOverAConnectionClosesWhatItHeld) {
  Connection port = ConnectCurrentPort();
  port = ConnectCurrentPort({.report = false});
  EXPECT_EQ(device.Opens(), 1) << "the second open finds the port open";
  EXPECT_EQ(device.Closes(), 1) << "the first connection's close";
  EXPECT_TRUE(port.IsOpen());
}

TEST_F(ConnectionTest, WorksOnTheSessionItIsHanded) {
  Session other;
  ASSERT_EQ(PrtLibCreate(other), 0);
  other.SetPortDescriptor(QStringLiteral("NET,10.1.2.3,9101"));
  CurrentSession().SetLastStatus(4242);
  {
    const Connection port(other);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(&port.WorkSession(), &other);
    ASSERT_EQ(device.OpenedDescriptors().size(), 1);
    EXPECT_EQ(device.OpenedDescriptors()[0].host, QStringLiteral("10.1.2.3"));
    other.SetLastStatus(77);
  }
  EXPECT_EQ(other.LastStatus(), 0) << "its close status";
  EXPECT_EQ(CurrentSession().LastStatus(), 4242) << "the current session is not touched";
  EXPECT_EQ(device.Closes(), 1);
  PrtLibDestroy(other);
}

// Every way a flow opens the port gives back the lock of an open that failed.
TEST_F(ConnectionTest, AFailedOpenGivesTheTaskLockBack) {
  PrinterDevice printerDevice;
  const std::pair<const char*, std::function<void()>> openers[] = {
      {"Connection", [] { const Connection port = ConnectCurrentPort({.report = false}); }},
      {"KeyProtocol", [] { NumKeyOpenPort(); }},
      {"DeviceObject", [&printerDevice] { printerDevice.OpenIfClosed(false); }},
      {"CompanionCallback",
       [] {
         std::int32_t code = 0;
         IoCbOpenPort(&code);
       }},
  };
  CurrentSession().SetUsesTaskLock(true);
  PrtLibDestroy();  // the lock is taken, then the open finds no device handle
  for (const auto& [name, open] : openers) {
    SCOPED_TRACE(name);
    open();
    EXPECT_EQ(CurrentSession().TaskLockHandle(), 0);
    const std::int32_t other = dev::TryLockPrinterTask(PrinterTaskLockName());
    EXPECT_NE(other, 0) << "another program can take the lock";
    dev::UnLockPrinterTask(PrinterTaskLockName(), other);
  }
  ASSERT_EQ(PrtLibCreate(), 0);
}

// A transfer's lock stays with the transfer when other work is refused the port.
TEST_F(ConnectionTest, AnOpenRefusedForAHeldPortLeavesTheHoldersTaskLock) {
  CurrentSession().SetUsesTaskLock(true);
  ASSERT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
  const std::int32_t held = CurrentSession().TaskLockHandle();
  ASSERT_NE(held, 0);
  CurrentSession().SetPortHeld(true);
  {
    const Connection other = ConnectCurrentPort({.report = false});
    EXPECT_FALSE(other.IsOpen());
    EXPECT_EQ(other.OpenStatus().Code(), PortHeldByTransfer);
  }
  EXPECT_EQ(CurrentSession().TaskLockHandle(), held);
  EXPECT_EQ(dev::TryLockPrinterTask(PrinterTaskLockName()), 0) << "no other program can take the printer";
  CurrentSession().SetPortHeld(false);
  EXPECT_EQ(PrtLibClosePort(), 0);
  EXPECT_EQ(device.Closes(), 1);
  const std::int32_t after = dev::TryLockPrinterTask(PrinterTaskLockName());
  EXPECT_NE(after, 0) << "the close gave the lock back";
  dev::UnLockPrinterTask(PrinterTaskLockName(), after);
}

// Work refused the port must not talk inside the stream of the work that holds
// it: a transfer paused between packets (held for every other caller), or
// the page reader's thread (held for every other thread).
TEST_F(ConnectionTest, NoOtherWorkWritesReadsOrDrainsAHeldPort) {
  ASSERT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
  device.Deliver(0, "reply for the holder");
  const auto others = [] {
    std::uint8_t buf[32] = {};
    std::int32_t count = -1;
    std::int32_t written = -1;
    EXPECT_EQ(PrtLibWriteData("x", 1), PortHeldByTransfer);
    EXPECT_EQ(PrtLibWriteDataSome("x", 1, written), PortHeldByTransfer);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(PrtLibReadData(buf, sizeof buf, count), PortHeldByTransfer);
    EXPECT_EQ(count, 0);
    const std::uint32_t start = platform::Clock().TickCount();
    EXPECT_EQ(PrtLibReadDataTimed(buf, sizeof buf, count, 5, 200), PortHeldByTransfer);
    EXPECT_EQ(platform::Clock().TickCount() - start, 0u) << "a refused read waits for nothing";
    EXPECT_EQ(PrtLibDiscardInput(CurrentSession(), nullptr, 0, count), PortHeldByTransfer);
  };
  CurrentSession().SetPortHeld(true);
  others();
  CurrentSession().SetPortHeld(false);
  {
    const ThreadPortHold reader(CurrentSession());
    std::thread(others).join();
  }
  EXPECT_TRUE(device.Written().isEmpty());
  EXPECT_TRUE(device.Discarded().isEmpty());
  std::uint8_t buf[32] = {};
  std::int32_t count = 0;
  EXPECT_EQ(PrtLibReadData(buf, sizeof buf, count), 0);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buf), count), "reply for the holder")
      << "the holder's reply waits";
  PrtLibClosePort();
}

// A worker that opened the port through the shared device object holds it;
// a menu item's open and close of that object meanwhile must neither pass for
// an open nor clear the worker's flag, or the worker's own close is skipped.
TEST_F(ConnectionTest, TheDeviceObjectOfAHeldPortStaysTheHolders) {
  PrinterDevice shared;
  std::promise<void> opened;
  std::promise<void> othersDone;
  std::thread worker([&] {
    const ThreadPortHold hold(CurrentSession());
    ASSERT_TRUE(shared.OpenIfClosed(false));
    opened.set_value();
    othersDone.get_future().wait();
    shared.CloseIfOpen(false);
  });
  opened.get_future().wait();
  EXPECT_FALSE(shared.OpenIfClosed(true));
  EXPECT_EQ(shared.LastResult, PortHeldByTransfer);
  shared.CloseIfOpen(true);
  EXPECT_EQ(shared.PortIsOpen, -1) << "still the worker's open";
  othersDone.set_value();
  worker.join();
  EXPECT_EQ(device.Opens(), 1);
  EXPECT_EQ(device.Closes(), 1) << "the worker closed what it opened";
  EXPECT_EQ(shared.PortIsOpen, 0);
  EXPECT_EQ(reports.size(), 1) << "the refused open is told once";
}

// The device object may keep its port open between clicks (a step that got no
// answer ends there). Its next open must reach the port chosen now, and must
// not pass for open once other work has closed that port.
TEST_F(ConnectionTest, TheDeviceObjectsNextOpenReachesThePortChosenNow) {
  PrinterDevice shared;
  ASSERT_TRUE(shared.OpenIfClosed(false));
  ASSERT_EQ(device.Opens(), 1);
  CurrentSession().SetPortDescriptor(QStringLiteral("NET,192.0.2.7,9100"));
  ASSERT_TRUE(shared.OpenIfClosed(false));
  EXPECT_EQ(device.Closes(), 1) << "the earlier choice's port is let go";
  ASSERT_EQ(device.Opens(), 2);
  EXPECT_EQ(device.OpenedDescriptors().last().host, QStringLiteral("192.0.2.7"));
  ASSERT_TRUE(shared.OpenIfClosed(false));
  EXPECT_EQ(device.Opens(), 2) << "still open on the chosen port: kept";
  PrtLibClosePort();
  ASSERT_TRUE(shared.OpenIfClosed(false));
  EXPECT_EQ(device.Opens(), 3) << "closed by other work: opened again";
  EXPECT_EQ(PrtLibWriteData("x", 1), 0);
  shared.CloseIfOpen(false);
  EXPECT_EQ(shared.PortIsOpen, 0);
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ConnectionTest, APortTheScopesRoutinesOpenIsClosedWhenTheScopeEnds) {
  {
    const Connection port = ConnectPortOpenedInScope(CloseEth);
    EXPECT_EQ(device.Opens(), 0) << "it opens nothing itself";
    ASSERT_EQ(PrtLibOpenPort(CurrentSession().PortDescriptor()), 0);
  }
  EXPECT_EQ(device.Closes(), 1);
}

}  // namespace
