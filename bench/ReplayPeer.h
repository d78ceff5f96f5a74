#pragma once
// The bare peer of the program's own transfer: a thread of the benchmark's
// process (as the limit's peer is a thread of the limit's) that replays what
// the simulated printer recorded of the same transfer (sim::WireRecord), run
// after run, so that the program meets the same answers from a peer that
// costs as little as the limit's. It reads as long as there is something to
// read and waits only when there is not, takes the program's new connection
// whenever one comes, and drops the connection where the printer dropped it.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

#include "BareLimit.h"
#include "RawPty.h"
#include "WireRecord.h"

namespace bench {

class ReplayPeer {
 public:
  ReplayPeer(QList<sim::WireStep> record, BareLink link) : record_(std::move(record)), tcp_(link == BareLink::Tcp) {
    if (::pipe2(stop_, O_CLOEXEC | O_NONBLOCK) != 0 || !(tcp_ ? Listen() : OpenPty())) return;
    thread_ = std::thread([this] { Serve(); });
  }
  ~ReplayPeer() { Finish(); }
  ReplayPeer(const ReplayPeer&) = delete;
  ReplayPeer& operator=(const ReplayPeer&) = delete;

  // The port the program opens; empty when the peer did not start.
  QString Descriptor() const { return descriptor_; }

  // Stops the peer; true when every run it began was replayed whole.
  bool Finish() {
    if (thread_.joinable()) {
      const char stop = 1;
      (void)!::write(stop_[1], &stop, 1);
      thread_.join();
    }
    for (int* fd : {&listener_, &conn_, &keeper_, &stop_[0], &stop_[1]})
      if (*fd >= 0) ::close(std::exchange(*fd, -1));
    return !failed_;
  }

 private:
  static constexpr int kWaitMs = 10000;

  bool Listen() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return false;
    descriptor_ = QStringLiteral("NET,127.0.0.1,%1").arg(ntohs(addr.sin_port));
    return true;
  }

  // The master is the peer's end; a slave kept open lets the program close
  // and reopen its own without hanging the line up.
  bool OpenPty() {
    if (!OpenRawPty(conn_, keeper_, O_NONBLOCK)) return false;
    descriptor_ = QString::fromLatin1(::ptsname(conn_)) + QStringLiteral(",115200");
    return true;
  }

  // Runs of the record until told to stop; a run broken off fails the peer.
  void Serve() {
    for (;;) {
      for (const sim::WireStep& step : record_) {
        const bool ok = step.kind == sim::WireStep::Kind::Received ? Read(step.count)
                        : step.kind == sim::WireStep::Kind::Sent   ? Write(step.bytes)
                                                                   : (Drop(), true);
        if (stopped_) return;
        if (!ok) {
          failed_ = true;
          return;
        }
      }
      // The next run begins with its first bytes; stop may come first.
      if (!WaitReadable(true)) return;
    }
  }

  bool Read(qint64 bytes) {
    while (bytes > 0) {
      if (conn_ >= 0) {
        const ssize_t n = ::read(conn_, buffer_.data(), static_cast<size_t>(std::min<qint64>(bytes, kBuffer)));
        if (n > 0) {
          bytes -= n;
          continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) Drop();
      }
      if (!WaitReadable(false)) return false;
    }
    return true;
  }

  bool Write(const QByteArray& bytes) {
    while (conn_ < 0)
      if (!WaitReadable(false)) return false;
    for (qsizetype done = 0; done < bytes.size();) {
      const ssize_t n = ::write(conn_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
      if (n > 0) {
        done += n;
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
      pollfd out{conn_, POLLOUT, 0};
      if (::poll(&out, 1, kWaitMs) <= 0) return false;
    }
    return true;
  }

  void Drop() {
    if (tcp_ && conn_ >= 0) ::close(std::exchange(conn_, -1));
  }

  // Until the connection has bytes (or has closed), taking the program's new
  // connection in its place when one comes. False when told to stop, or
  // (unless between runs) after kWaitMs of nothing.
  bool WaitReadable(bool betweenRuns) {
    for (;;) {
      pollfd fds[3] = {{stop_[0], POLLIN, 0}, {conn_, POLLIN, 0}, {listener_, POLLIN, 0}};
      const int ready = ::poll(fds, 3, betweenRuns ? -1 : kWaitMs);
      if (ready < 0 && errno == EINTR) continue;
      if (fds[0].revents != 0) stopped_ = true;
      if (ready <= 0 || stopped_) return false;
      if (fds[1].revents != 0) return true;
      const int next = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (next < 0) return false;
      const int one = 1;
      ::setsockopt(next, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      Drop();
      conn_ = next;
      return true;
    }
  }

  static constexpr qint64 kBuffer = 256 * 1024;
  const QList<sim::WireStep> record_;
  const bool tcp_;
  std::vector<char> buffer_ = std::vector<char>(kBuffer);
  QString descriptor_;
  int listener_ = -1;
  int conn_ = -1;
  int keeper_ = -1;
  int stop_[2] = {-1, -1};
  std::atomic<bool> stopped_{false};
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace bench
