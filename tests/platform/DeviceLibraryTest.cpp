// The device library over real transports: TCP to a loopback peer, a serial
// port played by a pseudo-terminal, handles, bounded reads,
// atomic calls and the printer task lock.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "SerialSpeedProbe.h"
#include "platform/device/CharDeviceTransport.h"
#include "platform/device/DeviceLibrary.h"
#include "support/FdReader.h"
#include "support/TestEnv.h"

namespace {

namespace dev = platform::device;
using namespace std::chrono_literals;

// One loopback listener on an ephemeral port; accepts one peer. A receive
// buffer size other than 0 keeps the peer's system from taking more than
// that before the peer reads.
class Peer {
 public:
  explicit Peer(int receiveBuffer = 0) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Peer() {
    CloseConnection();
    ::close(listener_);
  }
  QString Descriptor() const { return QStringLiteral("NET,127.0.0.1,%1").arg(port_); }
  bool Accept() {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return false;
    conn_ = ::accept(listener_, nullptr, nullptr);
    return conn_ >= 0;
  }
  void Send(const QByteArray& bytes) { (void)!::send(conn_, bytes.constData(), bytes.size(), MSG_NOSIGNAL); }
  // Everything that arrives within the time (or until `want` bytes came).
  QByteArray Receive(qsizetype want, int timeoutMs = 5000) { return testenv::ReadFd(conn_, want, timeoutMs); }
  int Connection() const { return conn_; }
  void CloseConnection() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
  }

 private:
  int listener_ = -1;
  int conn_ = -1;
  quint16 port_ = 0;
};

class DeviceLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(dev::PrinterCreator(&handle, QStringLiteral("ANY")), dev::kOk); }
  void TearDown() override { dev::PrinterDestroy(&handle); }

  void OpenToPeer() {
    ASSERT_EQ(dev::PortOpen(handle, peer.Descriptor()), dev::kOk);
    ASSERT_TRUE(peer.Accept());
  }

  // Writes to a peer that reads nothing until the system takes no more; the
  // bytes it took.
  std::int64_t FillUntilThePeerStopsTaking() {
    const QByteArray chunk(256 * 1024, 'f');
    std::int32_t written = 0;
    std::int64_t total = 0;
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(dev::WriteDataSome(handle, chunk.constData(), static_cast<std::int32_t>(chunk.size()), &written),
                dev::kOk);
      if (written <= 0) break;
      total += written;
      if (written < chunk.size()) break;
    }
    return total;
  }

  testenv::TestEnv env;
  Peer peer;
  std::int32_t handle = 0;
};

TEST_F(DeviceLibraryTest, HandlesAreNonZeroAndDestroyedHandlesAreRefused) {
  EXPECT_NE(handle, 0);
  std::int32_t other = 0;
  ASSERT_EQ(dev::PrinterCreator(&other, QStringLiteral("ANY")), dev::kOk);
  EXPECT_NE(other, handle);
  const std::int32_t kept = other;
  EXPECT_EQ(dev::PrinterDestroy(&other), dev::kOk);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(dev::PortOpen(kept, peer.Descriptor()), dev::kErrBadHandle);
  EXPECT_EQ(dev::WriteData(kept, "x", 1), dev::kErrBadHandle);
  EXPECT_EQ(dev::PortClose(handle), dev::kOk) << "closing a closed port succeeds";
  char buf[4];
  std::int32_t read = 9;
  EXPECT_EQ(dev::ReadData(handle, buf, 4, &read), dev::kErrNotOpen);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(dev::WriteData(handle, nullptr, 1), dev::kErrBadArgument);
  EXPECT_EQ(dev::PrinterCreator(nullptr, QString()), dev::kErrBadArgument);
}

TEST_F(DeviceLibraryTest, RefusedDescriptorsOpenNothing) {
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("/etc/passwd,9600")), dev::kErrBadDescriptor);
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("COM1,9600,n,8,1,c;rm")), dev::kErrBadDescriptor);
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("/dev/null,9600")), dev::kErrOpenFailed)
      << "a character device that is no terminal cannot be set up as a serial port";
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("/dev/shm,9600")), dev::kErrNoDevice) << "not a character device";
  EXPECT_EQ(dev::PortOpen(handle, QStringLiteral("USB,lp999")), dev::kErrNoDevice);
}

TEST_F(DeviceLibraryTest, ConnectionRefusedIsAnOpenFailure) {
  QString descriptor;
  {
    Peer gone;
    descriptor = gone.Descriptor();
  }  // its port listens no more
  EXPECT_EQ(dev::PortOpen(handle, descriptor), dev::kErrOpenFailed);
}

TEST_F(DeviceLibraryTest, WriteSendsTheWholeBufferInOrder) {
  OpenToPeer();
  QByteArray big(4 * 1024 * 1024, '\0');
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  std::atomic<std::int32_t> status{-99};
  std::thread writer([&] { status = dev::WriteData(handle, big.constData(), static_cast<std::int32_t>(big.size())); });
  const QByteArray got = peer.Receive(big.size(), 20000);
  writer.join();
  EXPECT_EQ(status, dev::kOk);
  EXPECT_TRUE(got == big);
}

TEST_F(DeviceLibraryTest, ReadsOfWaitingDataReturnAtOnce) {
  OpenToPeer();
  char buf[64];
  std::int32_t read = -1;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(dev::ReadDataExist(handle, buf, 0, 64, 0, 0, &read, 0), dev::kOk);
  EXPECT_EQ(read, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 20ms) << "nothing waiting: no wait";
  peer.Send("hello");
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(dev::ReadDataExist(handle, buf, 3, 60, 0, 0, &read, 0), dev::kOk);
  EXPECT_EQ(read, 5);
  EXPECT_EQ(QByteArray(buf + 3, 5), QByteArray("hello"));
  peer.Send("abcdef");
  EXPECT_EQ(dev::ReadData(handle, buf, 4, &read), dev::kOk);
  EXPECT_EQ(QByteArray(buf, read), QByteArray("abcd")) << "never more than the capacity";
}

TEST_F(DeviceLibraryTest, ReadToEndJoinsAReplyThatComesInPieces) {
  OpenToPeer();
  std::thread talker([&] {
    peer.Send("V1.");
    std::this_thread::sleep_for(10ms);
    peer.Send("2.3");
    std::this_thread::sleep_for(10ms);
    peer.Send(QByteArray("\0", 1));
  });
  char buf[128] = {};
  std::int32_t read = 0;
  EXPECT_EQ(dev::ReadDataEOF(handle, buf, 0, 128, 0, 0, &read), dev::kOk);
  talker.join();
  EXPECT_EQ(QByteArray(buf, read), QByteArray("V1.2.3\0", 7));
}

TEST_F(DeviceLibraryTest, ReadToEndIsBoundedAgainstAPrinterThatKeepsTalking) {
  OpenToPeer();
  std::atomic<bool> stop{false};
  std::thread talker([&] {
    while (!stop) {
      peer.Send("xxxxxxxx");
      std::this_thread::sleep_for(5ms);
    }
  });
  char buf[100000];
  std::int32_t read = 0;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(dev::ReadDataEOF(handle, buf, 0, sizeof buf, 0, 0, &read), dev::kOk);
  const auto took = std::chrono::steady_clock::now() - before;
  stop = true;
  talker.join();
  EXPECT_GT(read, 0);
  EXPECT_LT(took, 4s) << "stops at its time limit";
  EXPECT_EQ(dev::ReadDataEOF(handle, buf, 0, 16, 0, 0, &read), dev::kOk);
  EXPECT_LE(read, 16) << "and at its capacity";
}

TEST_F(DeviceLibraryTest, ClosedPeerIsADisconnectWithoutSigpipeAndTheNextOpenReconnects) {
  OpenToPeer();
  peer.CloseConnection();
  std::this_thread::sleep_for(50ms);
  std::int32_t status = dev::kOk;
  const QByteArray chunk(65536, 'x');
  for (int i = 0; i < 50 && status == dev::kOk; ++i) status = dev::WriteData(handle, chunk.constData(), 65536);
  EXPECT_EQ(status, dev::kErrDisconnected);
  EXPECT_EQ(dev::PortOpen(handle, peer.Descriptor()), dev::kOk);
  ASSERT_TRUE(peer.Accept()) << "the broken connection was replaced";
  EXPECT_EQ(dev::WriteData(handle, "ok", 2), dev::kOk);
  EXPECT_EQ(peer.Receive(2), QByteArray("ok"));
}

TEST_F(DeviceLibraryTest, DiscardDropsWhatHasArrivedUpToItsCapWithoutWaiting) {
  OpenToPeer();
  std::int32_t discarded = -1;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(dev::DiscardInput(handle, nullptr, 64, &discarded), dev::kOk);
  EXPECT_EQ(discarded, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 20ms) << "nothing waiting: no wait";
  peer.Send(QByteArray(100, 's'));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(dev::DiscardInput(handle, nullptr, 64, &discarded), dev::kOk);
  EXPECT_EQ(discarded, 64);
  char kept[64] = {};
  EXPECT_EQ(dev::DiscardInput(handle, kept, 64, &discarded), dev::kOk);
  EXPECT_EQ(discarded, 36);
  EXPECT_EQ(QByteArray(kept, discarded), QByteArray(36, 's')) << "handed back for a log";
  peer.Send("reply");
  char buf[16];
  std::int32_t read = 0;
  EXPECT_EQ(dev::ReadData(handle, buf, 16, &read), dev::kOk);
  EXPECT_EQ(QByteArray(buf, read), QByteArray("reply")) << "only what came before the discard went";
  std::int32_t other = 0;
  ASSERT_EQ(dev::PrinterCreator(&other, QStringLiteral("ANY")), dev::kOk);
  EXPECT_EQ(dev::DiscardInput(other, nullptr, 64, &discarded), dev::kErrNotOpen);
  EXPECT_EQ(dev::DiscardInput(handle, nullptr, -1, &discarded), dev::kErrBadArgument);
  EXPECT_EQ(dev::DiscardInput(handle, nullptr, 64, nullptr), dev::kErrBadArgument);
  dev::PrinterDestroy(&other);
}

// Input the program never read is still waiting when it closes, while the
// printer takes the last megabyte slowly: the close must not reset the
// connection and throw away what is still queued for sending.
TEST_F(DeviceLibraryTest, CloseWithUnreadInputStillDeliversEverythingQueued) {
  OpenToPeer();
  peer.Send("stray bytes nobody reads");
  std::this_thread::sleep_for(20ms);
  QByteArray big(1024 * 1024, '\0');
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13);
  QByteArray got;
  bool closed = false;
  std::thread slowPrinter([&] {
    std::this_thread::sleep_for(100ms);
    while (!closed && got.size() < big.size() + 1) {
      const QByteArray part = testenv::ReadFd(peer.Connection(), 16 * 1024, 200, &closed);
      got += part;
      if (part.isEmpty() && !closed) break;
      std::this_thread::sleep_for(2ms);
    }
  });
  ASSERT_EQ(dev::WriteData(handle, big.constData(), static_cast<std::int32_t>(big.size())), dev::kOk);
  EXPECT_EQ(dev::PortClose(handle), dev::kOk);
  slowPrinter.join();
  EXPECT_EQ(got.size(), big.size());
  EXPECT_TRUE(got == big);
  EXPECT_TRUE(closed) << "the printer saw the end of the stream";
}

// The TCP transport with a write timeout of its own (the real one is seconds).
dev::TransportFactory TcpWithWriteTimeout(int writeMs) {
  return [writeMs](const dev::PortDescriptor& d) {
    dev::TransportTimeouts timeouts = dev::TcpTimeouts();
    timeouts.writeMs = writeMs;
    return dev::MakeTcpTransport(d, timeouts);
  };
}

// The system takes megabytes of a write at once and then wakes the writer only
// when much of them has gone, so a slow link takes far longer than the write
// timeout between two wakes: the timeout is for a link that does not move.
TEST_F(DeviceLibraryTest, AWriteFarLongerThanTheWriteTimeoutGoesWhileTheLinkMoves) {
  constexpr int kWriteTimeoutMs = 300;
  dev::ScopedTransportFactory factory(TcpWithWriteTimeout(kWriteTimeoutMs));
  Peer slow(64 * 1024);
  ASSERT_EQ(dev::PortOpen(handle, slow.Descriptor()), dev::kOk);
  ASSERT_TRUE(slow.Accept());
  QByteArray big(8 * 1024 * 1024, '\0');
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 11);
  QByteArray got;
  std::thread slowPrinter([&] {  // what its buffer holds, every 20 ms: at most 3.2 MB a second
    char buf[64 * 1024];
    while (got.size() < big.size()) {
      pollfd p{slow.Connection(), POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      const ssize_t n = ::recv(slow.Connection(), buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, n);
      std::this_thread::sleep_for(20ms);
    }
  });
  const auto before = std::chrono::steady_clock::now();
  const std::int32_t status = dev::WriteData(handle, big.constData(), static_cast<std::int32_t>(big.size()));
  const auto took = std::chrono::steady_clock::now() - before;
  slowPrinter.join();
  EXPECT_EQ(status, dev::kOk);
  EXPECT_GT(took, 2 * std::chrono::milliseconds(kWriteTimeoutMs)) << "more than twice the write timeout";
  EXPECT_TRUE(got == big);
}

TEST_F(DeviceLibraryTest, AWriteToALinkThatTakesNothingFailsAfterTheWriteTimeout) {
  dev::ScopedTransportFactory factory(TcpWithWriteTimeout(200));
  OpenToPeer();
  const QByteArray big(16 * 1024 * 1024, 'x');
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(dev::WriteData(handle, big.constData(), static_cast<std::int32_t>(big.size())), dev::kErrTimeout);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 10s) << "it fails, it does not hang";
}

TEST_F(DeviceLibraryTest, PendingOutputIsWhatThePeerHasNotTaken) {
  OpenToPeer();
  std::int32_t pending = -1;
  EXPECT_EQ(dev::OutputPending(handle, &pending), dev::kOk);
  EXPECT_EQ(pending, 0);
  // A peer that reads nothing: the system holds what it took and the peer
  // soon stops acknowledging.
  std::int64_t total = 0;
  ASSERT_NO_FATAL_FAILURE(total = FillUntilThePeerStopsTaking());
  std::int32_t written = 0;
  ASSERT_EQ(dev::OutputPending(handle, &pending), dev::kOk);
  EXPECT_GT(pending, 0);
  EXPECT_LE(pending, total);
  EXPECT_EQ(peer.Receive(total, 20000).size(), total);
  for (int i = 0; i < 100 && pending > 0; ++i) {
    std::this_thread::sleep_for(10ms);
    dev::OutputPending(handle, &pending);
  }
  EXPECT_EQ(pending, 0) << "all taken once the peer has read everything";
  std::int32_t other = 0;
  ASSERT_EQ(dev::PrinterCreator(&other, QStringLiteral("ANY")), dev::kOk);
  EXPECT_EQ(dev::OutputPending(other, &pending), dev::kOk);
  EXPECT_EQ(pending, 0) << "no port: nothing pending";
  EXPECT_EQ(dev::WriteDataSome(other, "x", 1, &written), dev::kErrNotOpen);
  dev::PrinterDestroy(&other);
}

// A stream waits for room in its window: the wait ends when the peer takes
// the bytes, with no timer looking again and again, and against a peer that
// takes nothing it lasts its whole time instead of returning at once.
TEST_F(DeviceLibraryTest, AWaitForPendingOutputEndsWhenThePeerTakesTheBytes) {
  constexpr int kMark = 64 * 1024;
  OpenToPeer();
  std::int64_t total = 0;
  ASSERT_NO_FATAL_FAILURE(total = FillUntilThePeerStopsTaking());
  bool reached = true;
  auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(dev::WaitOutputPending(handle, kMark, 200, &reached), dev::kOk);
  EXPECT_FALSE(reached);
  EXPECT_GE(std::chrono::steady_clock::now() - before, 195ms) << "nothing taken: the whole wait";

  std::thread printer([&] {
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(peer.Receive(total, 30000).size(), total);
  });
  before = std::chrono::steady_clock::now();
  ASSERT_EQ(dev::WaitOutputPending(handle, kMark, 60000, &reached), dev::kOk);
  const auto took = std::chrono::steady_clock::now() - before;
  printer.join();
  EXPECT_TRUE(reached);
  EXPECT_LT(took, 20s) << "ended by the peer taking the bytes, long before its time";
  std::int32_t pending = -1;
  ASSERT_EQ(dev::OutputPending(handle, &pending), dev::kOk);
  EXPECT_LE(pending, kMark);

  std::int32_t other = 0;
  ASSERT_EQ(dev::PrinterCreator(&other, QStringLiteral("ANY")), dev::kOk);
  EXPECT_EQ(dev::WaitOutputPending(other, kMark, 10, &reached), dev::kErrNotOpen);
  dev::PrinterDestroy(&other);
}

// How often the calling thread has gone to sleep of its own accord. Unlike
// its processor time, which a virtual machine's stolen time can swell, a
// thread that spins never adds to it.
long VoluntarySwitches() {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// A sender's short pauses on an answer are waits for a reply of a millisecond
// or a few: a thread that spun through them instead of sleeping would hold
// its processor while the printer's side waits for it to answer.
TEST_F(DeviceLibraryTest, AWaitForAReplySleepsThroughItsTimeAndEndsWithTheReply) {
  struct Case {
    int waitMs;
    int replyAfterMs;  // -1: no reply comes
  };
  OpenToPeer();
  for (const Case c : {Case{1, -1}, Case{2, -1}, Case{5, -1}, Case{5000, 20}}) {
    SCOPED_TRACE(testing::Message() << "wait " << c.waitMs << " ms, reply after " << c.replyAfterMs << " ms");
    const int waits = c.replyAfterMs < 0 ? 20 : 1;
    std::thread printer([&] {
      if (c.replyAfterMs < 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(c.replyAfterMs));
      peer.Send("A");
    });
    const auto wallStart = std::chrono::steady_clock::now();
    const long sleepsBefore = VoluntarySwitches();
    bool complete = false;
    for (int i = 0; i < waits; ++i) ASSERT_EQ(dev::WaitForReply(handle, c.waitMs, {.bytes = 1}, &complete), dev::kOk);
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    const long sleeps = VoluntarySwitches() - sleepsBefore;
    printer.join();
    if (c.replyAfterMs < 0) {
      EXPECT_FALSE(complete);
      EXPECT_GE(wall, std::chrono::milliseconds(waits * c.waitMs)) << "every wait lasts its time";
      // A thread the system preempts just before it would sleep finds its
      // time gone when it runs again and returns without sleeping; one that
      // spins sleeps through none of its waits.
      EXPECT_GE(sleeps, waits / 2) << "the waits sleep";
    } else {
      EXPECT_TRUE(complete);
      EXPECT_LT(wall, std::chrono::milliseconds(c.waitMs / 2)) << "the reply ends the wait";
      char reply = 0;
      std::int32_t read = 0;
      EXPECT_EQ(dev::ReadData(handle, &reply, 1, &read), dev::kOk);
      EXPECT_EQ(reply, 'A');
    }
  }
}

TEST_F(DeviceLibraryTest, ReopeningTheSameDescriptorKeepsAHealthyConnection) {
  OpenToPeer();
  EXPECT_EQ(dev::PortOpen(handle, peer.Descriptor()), dev::kOk);
  EXPECT_EQ(dev::WriteData(handle, "same", 4), dev::kOk);
  EXPECT_EQ(peer.Receive(4), QByteArray("same"));
}

TEST_F(DeviceLibraryTest, ConcurrentWritesNeverInterleave) {
  OpenToPeer();
  constexpr int kBlock = 256 * 1024;
  constexpr int kBlocks = 8;
  auto writer = [this](char fill) {
    const QByteArray block(kBlock, fill);
    for (int i = 0; i < kBlocks; ++i) dev::WriteData(handle, block.constData(), kBlock);
  };
  std::thread a(writer, 'a');
  std::thread b(writer, 'b');
  const QByteArray got = peer.Receive(2 * kBlock * kBlocks, 30000);
  a.join();
  b.join();
  ASSERT_EQ(got.size(), 2 * kBlock * kBlocks);
  for (qsizetype at = 0; at < got.size(); at += kBlock) {
    EXPECT_EQ(got.mid(at, kBlock).count(got[at]), kBlock) << "block at " << at << " is mixed";
  }
}

// A pseudo-terminal stands in for the serial line.
class Pty {
 public:
  Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master_);
    ::unlockpt(master_);
    path_ = QString::fromLatin1(::ptsname(master_));
    keeper_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);  // keeps the line up between opens
  }
  ~Pty() {
    ::close(keeper_);
    if (master_ >= 0) ::close(master_);
  }
  // The far end goes, as when a serial adapter is pulled out: the line hangs up.
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }
  const QString& Path() const { return path_; }
  int Keeper() const { return keeper_; }
  int Master() const { return master_; }

 private:
  int master_ = -1;
  int keeper_ = -1;
  QString path_;
};

// A serial line is one program's while it is open, as a serial port is on the
// printers' home systems: a second open is refused as busy, then the line opens
// again once closed and is left open to everyone (another program still has it).
TEST_F(DeviceLibraryTest, ASerialLineIsHeldAloneWhileOpen) {
  Pty pty;
  const QString port = pty.Path() + QStringLiteral(",9600");
  ASSERT_EQ(dev::PortOpen(handle, port), dev::kOk);
  int exclusive = 0;
  ASSERT_EQ(::ioctl(pty.Keeper(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 1);
  std::int32_t other = 0;
  ASSERT_EQ(dev::PrinterCreator(&other, QStringLiteral("ANY")), dev::kOk);
  EXPECT_EQ(dev::PortOpen(other, port), dev::kErrBusy);
  EXPECT_EQ(dev::PortOpenFailure(other), (dev::OpenFailure{dev::kErrBusy, pty.Path(), {}}));
  ASSERT_EQ(dev::PortClose(handle), dev::kOk);
  ASSERT_EQ(::ioctl(pty.Keeper(), TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  EXPECT_EQ(dev::PortOpen(other, port), dev::kOk);
  dev::PrinterDestroy(&other);
}

// Another program that holds the line's lock keeps it (the superuser too).
TEST_F(DeviceLibraryTest, ASerialLineAnotherProgramHoldsIsBusy) {
  Pty pty;
  const QString port = pty.Path() + QStringLiteral(",9600");
  ASSERT_EQ(::flock(pty.Keeper(), LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(dev::PortOpen(handle, port), dev::kErrBusy);
  ::flock(pty.Keeper(), LOCK_UN);
  EXPECT_EQ(dev::PortOpen(handle, port), dev::kOk);
}

TEST_F(DeviceLibraryTest, SerialPortTakesEveryFramingSetting) {
  Pty pty;
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",14400,e,7,2,c")), dev::kOk);
  termios tio{};
  ASSERT_EQ(::tcgetattr(pty.Keeper(), &tio), 0);
  // A pseudo-terminal keeps 8 data bits without parity whatever is asked, so
  // those two are checked on the settings themselves (SerialFraming).
  EXPECT_EQ(TerminalSpeed(pty.Keeper()), 14400) << "a rate outside the classic table";
  EXPECT_TRUE(tio.c_cflag & CSTOPB);
  EXPECT_TRUE(tio.c_cflag & CRTSCTS);
  EXPECT_FALSE(tio.c_lflag & ICANON) << "raw mode";
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",115200,o,8,1,x")), dev::kOk);
  ASSERT_EQ(::tcgetattr(pty.Keeper(), &tio), 0);
  EXPECT_EQ(TerminalSpeed(pty.Keeper()), 115200);
  EXPECT_FALSE(tio.c_cflag & CSTOPB);
  EXPECT_FALSE(tio.c_cflag & CRTSCTS);
  EXPECT_TRUE(tio.c_iflag & IXON);
}

// A line left at a rate outside the classic table (by this program or another)
// takes a classic rate in both directions: the receiver must not stay at the old one.
TEST_F(DeviceLibraryTest, AClassicRateAfterAnUncommonOneSetsBothDirections) {
  Pty pty;
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",14400")), dev::kOk);
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",9600")), dev::kOk);
  EXPECT_EQ(TerminalSpeed(pty.Keeper()), 9600);
  EXPECT_EQ(TerminalInputSpeed(pty.Keeper()), 9600);
}

TEST_F(DeviceLibraryTest, SerialPortCarriesBytesBothWays) {
  Pty pty;
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",9600")), dev::kOk);
  const QByteArray binary("\x1B\x1C\r\n\0\xFF\x11\x13", 8);
  ASSERT_EQ(dev::WriteData(handle, binary.constData(), 8), dev::kOk);
  EXPECT_EQ(testenv::ReadFd(pty.Master(), 8, 5000), binary) << "raw: no translation of CR, LF or flow bytes";
  char buf[64];
  (void)!::write(pty.Master(), "OK\r\n", 4);
  std::int32_t read = 0;
  EXPECT_EQ(dev::ReadData(handle, buf, 64, &read), dev::kOk);
  EXPECT_EQ(QByteArray(buf, read), QByteArray("OK\r\n"));
}

// A pseudo-terminal takes every byte at once, but no serial line carries them
// faster than its rate: 480 bytes at 9600 baud (8N1) need half a second.
TEST_F(DeviceLibraryTest, ASerialLineHoldsWhatItsRateHasNotCarriedYet) {
  Pty pty;
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",9600")), dev::kOk);
  const QByteArray bytes(480, 'z');
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(dev::WriteData(handle, bytes.constData(), 480), dev::kOk);
  std::int32_t pending = 0;
  ASSERT_EQ(dev::OutputPending(handle, &pending), dev::kOk);
  EXPECT_GT(pending, 0);
  EXPECT_LE(pending, 480);
  // A terminal has no event for its queue: a wait for it passes its time.
  bool reached = true;
  const auto waitFrom = std::chrono::steady_clock::now();
  ASSERT_EQ(dev::WaitOutputPending(handle, 0, 100, &reached), dev::kOk);
  EXPECT_FALSE(reached);
  EXPECT_GE(std::chrono::steady_clock::now() - waitFrom, 95ms);
  while (pending > 0 && std::chrono::steady_clock::now() - before < 5s) {
    std::this_thread::sleep_for(10ms);
    dev::OutputPending(handle, &pending);
  }
  EXPECT_EQ(pending, 0);
  EXPECT_GE(std::chrono::steady_clock::now() - before, 450ms);
  ASSERT_EQ(dev::WaitOutputPending(handle, 0, 0, &reached), dev::kOk);
  EXPECT_TRUE(reached) << "a look at a line that carried everything";
  EXPECT_EQ(testenv::ReadFd(pty.Master(), 480, 5000), bytes);
}

// A line that stopped taking bytes (a printer holding off its flow control)
// fails the write at its timeout; the close then drops what the line still
// holds instead of the system waiting half a minute to send it.
TEST_F(DeviceLibraryTest, AStalledSerialWriteLeavesNothingQueuedAfterTheClose) {
  Pty pty;
  dev::ScopedTransportFactory factory([](const dev::PortDescriptor& d) {
    dev::TransportTimeouts timeouts = dev::SerialTimeouts();
    timeouts.writeMs = 200;
    return dev::MakeSerialTransport(d, timeouts);
  });
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",115200")), dev::kOk);
  const QByteArray big(1024 * 1024, 'x');
  ASSERT_EQ(dev::WriteData(handle, big.constData(), static_cast<std::int32_t>(big.size())), dev::kErrTimeout);
  ASSERT_EQ(dev::PortClose(handle), dev::kOk);
  // What had reached the other end before the line stopped stays there: a
  // pseudo-terminal's master holds up to its read buffer (4096 bytes).
  EXPECT_LE(testenv::ReadFd(pty.Master(), big.size(), 300).size(), 4096) << "the stalled bytes went with the close";

  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",115200")), dev::kOk);
  ASSERT_EQ(dev::WriteData(handle, "after", 5), dev::kOk);
  ASSERT_EQ(dev::PortClose(handle), dev::kOk);
  EXPECT_EQ(testenv::ReadFd(pty.Master(), 5, 5000), QByteArray("after")) << "a write that went is not dropped";
}

// The USB printer driver reports a write done while it still sends it, and
// its close cancels what is on its way: the close waits until the device
// takes writes again. A pseudo-terminal whose far end does not read plays the
// device that has not sent its last write yet.
TEST_F(DeviceLibraryTest, ACharacterDeviceClosesOnlyOnceItsLastWriteHasGone) {
  Pty pty;
  dev::CharDeviceTransport device({pty.Path()}, {.openMs = 1000, .writeMs = 5000, .readWaitMs = 50, .quietGapMs = 30,
                                                 .readToEndMs = 2000, .closeMs = 0},
                                  QStringLiteral("/dev/usb/lp*"));
  ASSERT_EQ(device.Open(), dev::kOk);
  // Filled until it takes nothing more, also once the system has had time to
  // move what it holds on to the far end's buffers.
  const QByteArray chunk(4096, 'x');
  qsizetype sent = 0;
  for (int idleLooks = 0; idleLooks < 3;) {
    int written = 0;
    ASSERT_EQ(device.WriteSome(reinterpret_cast<const std::uint8_t*>(chunk.constData()), 4096, written), dev::kOk);
    sent += written;
    if (written > 0) {
      idleLooks = 0;
    } else {
      ++idleLooks;
      std::this_thread::sleep_for(20ms);
    }
  }
  EXPECT_GT(device.Unsent(), 0) << "the last write is still on its way";
  QByteArray taken;
  std::thread farEnd([&] {
    std::this_thread::sleep_for(150ms);
    taken = testenv::ReadFd(pty.Master(), sent, 5000);
  });
  const auto before = std::chrono::steady_clock::now();
  device.Close();
  const auto closing = std::chrono::steady_clock::now() - before;
  farEnd.join();
  EXPECT_GE(closing, 100ms) << "the close waited for the device";
  EXPECT_LT(closing, 4000ms);
  EXPECT_EQ(taken.size(), sent);
}

// A line that hung up reads as empty at once, as silence does: the reads and
// the reply wait must take it for a lost device, not spin until their time is up.
TEST_F(DeviceLibraryTest, ASerialLineThatHungUpIsALostDevice) {
  Pty pty;
  ASSERT_EQ(dev::PortOpen(handle, pty.Path() + QStringLiteral(",115200")), dev::kOk);
  pty.HangUp();
  char buf[16];
  std::int32_t read = -1;
  EXPECT_EQ(dev::ReadData(handle, buf, sizeof buf, &read), dev::kErrDisconnected);
  EXPECT_EQ(read, 0);
  bool complete = true;
  const auto before = std::chrono::steady_clock::now();
  dev::WaitForReply(handle, 2000, dev::ReplyEnd{.nul = true}, &complete);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms) << "the wait ends at the hang-up";
  EXPECT_FALSE(complete);
}

TEST(PrinterTaskLock, OneHolderPerNameReleasedFromAnyThread) {
  testenv::TestEnv env;
  const std::int32_t first = dev::TryLockPrinterTask(QStringLiteral("shared"));
  ASSERT_NE(first, 0);
  EXPECT_EQ(dev::TryLockPrinterTask(QStringLiteral("shared")), 0);
  const std::int32_t other = dev::TryLockPrinterTask(QStringLiteral("another"));
  EXPECT_NE(other, 0) << "names are independent";
  EXPECT_EQ(dev::UnLockPrinterTask(QStringLiteral("wrong"), first), dev::kErrLockFailed);
  std::int32_t unlocked = -1;
  std::thread([&] { unlocked = dev::UnLockPrinterTask(QStringLiteral("shared"), first); }).join();
  EXPECT_EQ(unlocked, dev::kOk);
  const std::int32_t again = dev::TryLockPrinterTask(QStringLiteral("shared"));
  EXPECT_NE(again, 0);
  EXPECT_EQ(dev::UnLockPrinterTask(QStringLiteral("shared"), again), dev::kOk);
  EXPECT_EQ(dev::UnLockPrinterTask(QStringLiteral("another"), other), dev::kOk);
  EXPECT_EQ(dev::TryLockPrinterTask(QString()), 0);
}

}  // namespace
