#include "SimServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <map>
#include <optional>

namespace sim {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr int kIdlePollMs = 200;
// Room for a whole 64 KiB packet with its head in one read: the packet then
// reaches the decoder as the read's own array, without a copy into a frame of
// its own.
constexpr int kReadChunk = 128 * 1024;

struct Pending {
  SteadyClock::time_point due;
  QByteArray bytes;
  bool untilNextBytes = false;  // dropped when the program sends anything before it went
  bool filler = false;          // endless filler not yet begun: dropped when the fault goes off
};

struct Connection {
  int fd = -1;
  bool pty = false;
  QString channel;
  FrameDecoder decoder;
  std::deque<Pending> out;  // in order; each waits for the one before
  Faults::Endless endless = Faults::Endless::Off;  // the endless filler that runs, if any
  SteadyClock::time_point nextTrickle{};
  // When bytes left waiting are looked at again if nothing more comes.
  std::optional<SteadyClock::time_point> quietAt = std::nullopt;
  std::shared_ptr<const SimStream> stream = nullptr;
  qint64 streamNext = 0;
  SteadyClock::time_point streamDue = {};
  // A slow link: the bytes the printer may still read now, and when it may
  // read again once they are used up.
  double allowance = 0;
  SteadyClock::time_point refilledAt = {};
  std::optional<SteadyClock::time_point> readableAt = std::nullopt;
};

// A slow link refills what the printer may read at its rate, keeping no more
// than kLinkBurstMs worth; without one the reads are not bounded.
void RefillLink(Connection& c, int bytesPerSecond, SteadyClock::time_point now) {
  if (bytesPerSecond <= 0) {
    c.refilledAt = {};
    c.readableAt.reset();
    return;
  }
  const double burst = std::max(1.0, bytesPerSecond * kLinkBurstMs / 1000.0);
  if (c.refilledAt == SteadyClock::time_point{}) c.allowance = 0;
  else
    c.allowance =
        std::min(burst, c.allowance + bytesPerSecond * std::chrono::duration<double>(now - c.refilledAt).count());
  c.refilledAt = now;
  c.readableAt.reset();
  if (c.allowance < 1) {
    const double wait = (1 - c.allowance) / bytesPerSecond;
    c.readableAt = now + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(wait));
  }
}

// The program spoke: what waited for its silence goes, also when it was due
// but this thread, kept from running by a busy machine, had not sent it yet.
void CancelUntilNextBytes(std::deque<Pending>& out) {
  std::erase_if(out, [](const Pending& p) { return p.untilNextBytes; });
}
// A reader that does not keep up loses stream pieces beyond this backlog.
constexpr qsizetype kMaxStreamBacklog = 1 << 20;

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

struct SimServer::Loop {
  explicit Loop(SimServer& owner) : server(owner) {}

  SimServer& server;
  std::map<int, Connection> connections;
  int nextTcp = 1;
  std::vector<pollfd> fds;  // this turn's poll set, its room kept from turn to turn
  // The room the next read goes into, kept while nothing received holds it.
  QByteArray readRoom;

  void Accept() {
    const int fd = ::accept4(server.listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    Connection c{fd, false, QStringLiteral("tcp#%1").arg(nextTcp++), server.printer_.NewDecoder(), {},
                 Faults::Endless::Off, {}, std::nullopt};
    server.printer_.LogConnection(c.channel, true);
    connections.emplace(fd, std::move(c));
  }

  // The printer is restarting: its port takes no connection for a while.
  std::optional<SteadyClock::time_point> listenAgainAt;

  void Refuse(int ms) {
    if (server.listener_ < 0) return;
    ::close(server.listener_);
    server.listener_ = -1;
    if (ms > 0) listenAgainAt = SteadyClock::now() + std::chrono::milliseconds(ms);
  }

  void ListenAgainWhenDue() {
    if (!listenAgainAt || SteadyClock::now() < *listenAgainAt) return;
    listenAgainAt.reset();
    server.Listen(server.listenAddress_, server.tcpPort_);
  }

  void Drop(Connection& c) {
    server.printer_.QuietGap(c.decoder, c.channel);
    server.printer_.LogConnection(c.channel, false);
    if (!c.pty) ::close(c.fd);
    connections.erase(c.fd);
  }

  // False when the connection went away.
  bool ReadFrom(Connection& c, int bytesPerSecond) {
    const int cap = bytesPerSecond > 0 ? std::min<int>(kReadChunk, static_cast<int>(c.allowance)) : kReadChunk;
    if (cap < 1) return true;
    // Read into room kept from read to read; the room is made afresh only
    // after something received kept it. A read that fills most of it goes to
    // the decoder as it is (a frame that is the whole read shares it, without
    // a copy); a shorter one as a copy of its own size, so a small frame the
    // log keeps holds no more than itself and the room stays.
    if (!readRoom.isDetached() || readRoom.capacity() < kReadChunk)
      readRoom = QByteArray(kReadChunk, Qt::Uninitialized);
    else readRoom.resize(kReadChunk);
    const ssize_t n = ::read(c.fd, readRoom.data(), static_cast<size_t>(cap));
    if (n < 0 && (errno == EAGAIN || errno == EINTR || (c.pty && errno == EIO))) return true;
    if (n <= 0) return c.pty;  // a pty whose program side is closed simply has nothing
    c.allowance -= static_cast<double>(n);
    server.bytesReceived_ += n;
    if (server.wire_.On()) server.wire_.Received(n);
    CancelUntilNextBytes(c.out);
    QByteArray bytes;
    if (n >= kReadChunk / 2) {
      readRoom.truncate(n);
      bytes = std::exchange(readRoom, {});
    } else {
      bytes = QByteArray(readRoom.constData(), n);
    }
    const Reaction r = server.printer_.Receive(c.decoder, bytes, c.channel);
    c.quietAt.reset();
    if (!c.decoder.Pending().isEmpty()) c.quietAt = SteadyClock::now() + std::chrono::milliseconds(kQuietGapMs);
    // The answers due now go before the printer files what it took, so the
    // program's next piece is on its way meanwhile.
    const bool kept = Apply(c, r) && Flush(c);
    server.printer_.AfterAnswers();
    if (readRoom.isNull() && bytes.isDetached()) readRoom = std::move(bytes);
    return kept;
  }

  // False when the connection went away.
  bool Apply(Connection& c, const Reaction& r) {
    if (r.dropConnection && !c.pty) {
      if (server.wire_.On()) server.wire_.Dropped();
      if (r.refuseConnectionsMs != 0) Refuse(r.refuseConnectionsMs);
      return false;
    }
    auto after = SteadyClock::now();
    if (r.stream) {
      c.stream = r.stream;
      c.streamNext = 0;
      c.streamDue = after + std::chrono::milliseconds(r.stream->periodMs);
    }
    for (const TimedWrite& w : r.writes) {
      const auto due = after + std::chrono::milliseconds(w.delayMs);
      const auto last = c.out.empty() ? due : c.out.back().due;
      c.out.push_back({std::max(due, last), w.bytes, w.untilNextBytes});
    }
    if (r.endless && c.endless == Faults::Endless::Off) {
      c.endless = server.printer_.GetLinkFaults().endlessReply;
      c.nextTrickle = after + std::chrono::milliseconds(kTrickleMs);
    }
    return true;
  }

  // The filler after an answer while Faults::endlessReply is on: a flood keeps
  // the line full, a trickle adds a byte every kTrickleMs.
  void FeedEndless(Connection& c, Faults::Endless mode) {
    if (c.endless == Faults::Endless::Off) return;
    c.endless = mode;
    const auto now = SteadyClock::now();
    if (mode == Faults::Endless::Off) {
      std::erase_if(c.out, [](const Pending& p) { return p.filler; });
    } else if (mode == Faults::Endless::Flood) {
      if (c.out.empty()) c.out.push_back({now, QByteArray(kFloodPiece, kFillerByte), false, true});
    } else {
      if (now - c.nextTrickle > std::chrono::seconds(1)) c.nextTrickle = now;  // was a flood until now
      for (; c.nextTrickle <= now; c.nextTrickle += std::chrono::milliseconds(kTrickleMs)) {
        const auto last = c.out.empty() ? c.nextTrickle : std::max(c.nextTrickle, c.out.back().due);
        c.out.push_back({last, QByteArray(1, kFillerByte), false, true});
      }
    }
  }

  // False when the connection went away.
  bool QuietWhenDue(Connection& c) {
    if (!c.quietAt || SteadyClock::now() < *c.quietAt) return true;
    c.quietAt.reset();
    return Apply(c, server.printer_.QuietGap(c.decoder, c.channel));
  }

  void PumpStream(Connection& c) {
    const auto now = SteadyClock::now();
    while (c.stream && c.streamDue <= now) {
      const QByteArray piece = c.stream->piece(c.streamNext++);
      if (piece.isEmpty()) {
        c.stream.reset();
        break;
      }
      qsizetype backlog = 0;
      for (const Pending& p : c.out) backlog += p.bytes.size();
      if (backlog < kMaxStreamBacklog) c.out.push_back({c.streamDue, piece});
      c.streamDue += std::chrono::milliseconds(c.stream->periodMs);
    }
  }

  // False when the connection went away.
  bool Flush(Connection& c) {
    const auto now = SteadyClock::now();
    while (!c.out.empty() && c.out.front().due <= now) {
      QByteArray& bytes = c.out.front().bytes;
      const ssize_t n = c.pty ? ::write(c.fd, bytes.constData(), bytes.size())
                              : ::send(c.fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
      if (n < 0) return c.pty;
      if (server.wire_.On()) server.wire_.Sent(QByteArrayView(bytes).first(n));
      c.out.front().filler = false;  // begun: it goes out whole
      bytes.remove(0, n);
      if (bytes.isEmpty()) c.out.pop_front();
    }
    return true;
  }

  int TimeoutMs() const {
    int timeout = kIdlePollMs;
    const auto now = SteadyClock::now();
    const auto until = [&](SteadyClock::time_point at) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - now).count();
      timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(left, 0)));
    };
    if (listenAgainAt) until(*listenAgainAt);
    for (const auto& [fd, c] : connections) {
      if (c.endless == Faults::Endless::Trickle) until(c.nextTrickle);
      if (!c.out.empty()) until(c.out.front().due);
      if (c.quietAt) until(*c.quietAt);
      if (c.stream) until(c.streamDue);
      if (c.readableAt) until(*c.readableAt);
    }
    return timeout;
  }

  // Nothing queued, running or half received on any connection.
  bool Idle() const {
    return std::all_of(connections.begin(), connections.end(), [](const auto& entry) {
      const Connection& c = entry.second;
      return c.out.empty() && c.endless == Faults::Endless::Off && !c.stream && !c.quietAt;
    });
  }

  void EndTurn() {
    {
      std::lock_guard lock(server.turnMutex_);
      ++server.turns_;
      server.idle_ = Idle();
    }
    server.turnEnded_.notify_all();
  }

  void Run() {
    if (server.ptyMaster_ >= 0) {
      Connection pty{server.ptyMaster_, true, QStringLiteral("pty"), server.printer_.NewDecoder(), {},
                     Faults::Endless::Off, {}, std::nullopt};
      connections.emplace(server.ptyMaster_, std::move(pty));
    }
    while (!server.stop_) {
      ListenAgainWhenDue();
      const SimPrinter::LinkFaults faults = server.printer_.GetLinkFaults();
      const int linkRate = faults.linkBytesPerSecond;
      for (auto& [fd, c] : connections) {
        FeedEndless(c, faults.endlessReply);
        RefillLink(c, linkRate, SteadyClock::now());
      }
      fds.clear();
      fds.push_back({server.wake_[0], POLLIN, 0});
      if (server.listener_ >= 0) fds.push_back({server.listener_, POLLIN, 0});
      for (const auto& [fd, c] : connections) {
        const bool due = !c.out.empty() && c.out.front().due <= SteadyClock::now();
        const bool reads = !c.readableAt;  // a slow link reads again once it may
        fds.push_back({fd, static_cast<short>((reads ? POLLIN : 0) | (due ? POLLOUT : 0)), 0});
      }
      if (::poll(fds.data(), fds.size(), TimeoutMs()) < 0 && errno != EINTR) break;
      for (const pollfd& p : fds) {
        if (p.fd == server.wake_[0]) {
          char drop[64];
          while (p.revents != 0 && ::read(p.fd, drop, sizeof drop) > 0) {
          }
          continue;
        }
        if (p.revents == 0) continue;
        if (p.fd == server.listener_) {
          Accept();
          continue;
        }
        auto it = connections.find(p.fd);
        if (it == connections.end()) continue;
        if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !ReadFrom(it->second, linkRate)) Drop(it->second);
      }
      for (auto it = connections.begin(); it != connections.end();) {
        Connection& c = (it++)->second;
        PumpStream(c);
        if (!QuietWhenDue(c) || !Flush(c)) Drop(c);
      }
      EndTurn();
    }
    for (auto& [fd, c] : connections) {
      if (!c.pty) ::close(fd);
    }
  }
};

SimServer::SimServer(SimPrinter& printer) : printer_(printer) {
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) error_ = QStringLiteral("cannot make the wake-up pipe");
}

SimServer::~SimServer() {
  Stop();
  for (int fd : {listener_, ptyKeeper_, ptyMaster_, wake_[0], wake_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

bool SimServer::ListenTcp(const QString& address, quint16 port) { return Listen(address, port); }

bool SimServer::Listen(const QString& address, quint16 port) {
  listenAddress_ = address;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.toLatin1().constData(), &addr.sin_addr) != 1) {
    error_ = QStringLiteral("not an IPv4 address: %1").arg(address);
    return false;
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Accepted connections take the listener's buffer, window scale included.
  if (receiveBuffer_ > 0) ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, sizeof receiveBuffer_);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 8) != 0) {
    error_ = QStringLiteral("cannot listen on %1:%2: %3")
                 .arg(address)
                 .arg(port)
                 .arg(QString::fromLocal8Bit(strerror(errno)));
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  tcpPort_ = ntohs(addr.sin_port);
  return true;
}

bool SimServer::OpenPty() {
  ptyMaster_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (ptyMaster_ < 0 || ::grantpt(ptyMaster_) != 0 || ::unlockpt(ptyMaster_) != 0) {
    error_ = QStringLiteral("cannot make a pseudo-terminal");
    return false;
  }
  ptyPath_ = QString::fromLatin1(::ptsname(ptyMaster_));
  ptyKeeper_ = ::open(::ptsname(ptyMaster_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios tio{};
  if (ptyKeeper_ < 0 || ::tcgetattr(ptyKeeper_, &tio) != 0) {
    error_ = QStringLiteral("cannot open %1").arg(ptyPath_);
    return false;
  }
  ::cfmakeraw(&tio);
  ::tcsetattr(ptyKeeper_, TCSANOW, &tio);
  SetNonBlocking(ptyMaster_);
  return true;
}

bool SimServer::Start() {
  if (!error_.isEmpty() || thread_.joinable()) return false;
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void SimServer::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  Wake();
  thread_.join();
}

void SimServer::Run() { Loop(*this).Run(); }

void SimServer::Wake() {
  const char wake = 1;
  (void)!::write(wake_[1], &wake, 1);
}

bool SimServer::WaitUntilIdle(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(turnMutex_);
  // The turn under way may have begun before the caller's last change.
  const std::uint64_t wholeTurn = turns_ + 2;
  for (;;) {
    if (turns_ >= wholeTurn && idle_) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    Wake();  // a loop asleep in its poll turns at once
    turnEnded_.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(20)));
  }
}

SimulatedPrinter::SimulatedPrinter(Personality personality)
    : printer_(std::make_unique<SimPrinter>(std::move(personality))), server_(std::make_unique<SimServer>(*printer_)) {}

SimulatedPrinter::~SimulatedPrinter() { server_->Stop(); }

bool SimulatedPrinter::StartTcp(quint16 port, const QString& address) {
  return server_->ListenTcp(address, port) && server_->Start();
}

bool SimulatedPrinter::StartPty() { return server_->OpenPty() && server_->Start(); }

QString SimulatedPrinter::NetDescriptor() const { return QStringLiteral("NET,127.0.0.1,%1").arg(server_->TcpPort()); }

QString SimulatedPrinter::PtyDescriptor(int baud) const {
  return QStringLiteral("%1,%2").arg(server_->PtyPath()).arg(baud);
}

}  // namespace sim
