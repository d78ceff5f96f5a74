// The fastest a firmware method's data phase can go on this machine: its byte
// stream moved over a bare loopback TCP connection or pseudo-terminal, in the
// same packets, each answered by the peer with an answer of the method's size
// as soon as the packet is whole, with no pauses and nothing else in the way
// (blocking writes and reads, no port library, no event loop). bench_firmware
// starts it as a process of its own, so nothing of the program's state or heap
// weighs on it.
//
//   bench_firmware_limit tcp|pty STREAM PLAN RUNS [PORT]
//
// STREAM holds the packets back to back; PLAN has a line "<packet bytes>
// <answer bytes> <timed>" per packet: the packets of the data phase are timed,
// those before it (a start command the printer must see first) are not. The
// sender writes a packet, reads its answer when it has one and goes on to the
// next. The phase ends with the last packet's answer, or, when it has none,
// once the peer's system has taken every byte (the sender's output queue is
// empty). It prints "seconds <best of RUNS>". With a PORT the peer is not its
// own but whatever listens on that loopback port (the simulated printer): the
// floor that printer sets for any sender.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>
#include <linux/sockios.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "RawPty.h"

namespace {

constexpr int kOutsideAnswerWaitS = 10;
// An outside peer has taken the last run's bytes into its system, not yet into
// its own state: the next run gives it time to finish with them (a printer
// that is still reading a file would take the next start for file data).
constexpr auto kOutsidePeerRestMs = std::chrono::milliseconds(300);

struct Packet {
  size_t bytes = 0;
  size_t answer = 0;
  int timed = 1;
};

struct Link {
  int sender = -1;
  int peer = -1;
  bool socket = true;
  ~Link() {
    for (int fd : {sender, peer})
      if (fd >= 0) ::close(fd);
  }
};

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadExactly(int fd, char* into, size_t size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, into, size);
    if (n <= 0) return false;
    into += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SetNoDelay(int fd) {
  const int one = 1;
  // As the program's TCP port: each packet goes at once.
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool Connect(Link& link, int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  link.sender = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (link.sender < 0) return false;
  SetNoDelay(link.sender);
  // A peer that never answers fails the run instead of holding it.
  const timeval answerWait{kOutsideAnswerWaitS, 0};
  ::setsockopt(link.sender, SOL_SOCKET, SO_RCVTIMEO, &answerWait, sizeof answerWait);
  return ::connect(link.sender, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool OpenTcp(Link& link) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  const bool listening = listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                         ::listen(listener, 1) == 0 &&
                         ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
  link.sender = listening ? ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
  if (link.sender >= 0) SetNoDelay(link.sender);
  const bool connected =
      link.sender >= 0 && ::connect(link.sender, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  link.peer = connected ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
  if (listener >= 0) ::close(listener);
  return link.peer >= 0;
}

bool OpenPty(Link& link) {
  link.socket = false;
  return bench::OpenRawPty(link.peer, link.sender);
}

// The printer's side: reads each packet whole, then answers it.
void Answer(int fd, const std::vector<Packet>& plan) {
  std::vector<char> buffer(1 << 16);
  const std::vector<char> answer(64, '\0');
  size_t carried = 0;  // bytes read past the packet that was whole
  for (const Packet& packet : plan) {
    size_t have = carried;
    while (have < packet.bytes) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n <= 0) return;
      have += static_cast<size_t>(n);
    }
    carried = have - packet.bytes;
    if (packet.answer > 0 && !WriteAll(fd, answer.data(), std::min(packet.answer, answer.size()))) return;
  }
}

int OutputQueued(const Link& link) {
  int queued = 0;
  ::ioctl(link.sender, link.socket ? SIOCOUTQ : TIOCOUTQ, &queued);
  return queued;
}

// One run on a fresh link, to its own peer or to the one listening on
// `port`; a negative time when the link failed.
double RunOnce(bool tcp, int port, const std::vector<char>& stream, const std::vector<Packet>& plan) {
  Link link;
  const bool open = port > 0 ? Connect(link, port) : tcp ? OpenTcp(link) : OpenPty(link);
  if (!open) return -1;
  std::thread peer;
  if (port == 0) peer = std::thread(Answer, link.peer, std::cref(plan));
  char answer[64];
  bool ok = true;
  std::chrono::steady_clock::time_point start;
  bool started = false;
  size_t offset = 0;
  for (const Packet& packet : plan) {
    if (packet.timed != 0 && !started) {
      start = std::chrono::steady_clock::now();
      started = true;
    }
    ok = ok && WriteAll(link.sender, stream.data() + offset, packet.bytes) &&
         ReadExactly(link.sender, answer, std::min(packet.answer, sizeof answer));
    offset += packet.bytes;
  }
  if (ok && plan.back().answer == 0)
    while (OutputQueued(link) > 0) std::this_thread::yield();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (port > 0) ::shutdown(link.sender, SHUT_WR);
  if (peer.joinable()) peer.join();
  return ok ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr, "usage: %s tcp|pty STREAM PLAN RUNS [PORT]\n", argv[0]);
    return 2;
  }
  const bool tcp = std::string(argv[1]) == "tcp";
  std::ifstream streamFile(argv[2], std::ios::binary);
  const std::vector<char> stream{std::istreambuf_iterator<char>(streamFile), std::istreambuf_iterator<char>()};
  std::ifstream planFile(argv[3]);
  std::vector<Packet> plan;
  size_t total = 0;
  for (Packet p; planFile >> p.bytes >> p.answer >> p.timed;) {
    plan.push_back(p);
    total += p.bytes;
  }
  if (plan.empty() || total != stream.size()) {
    std::fprintf(stderr, "the plan's %zu bytes are not the stream's %zu\n", total, stream.size());
    return 2;
  }
  double best = -1;
  for (int run = 0; run < std::max(1, std::atoi(argv[4])); ++run) {
    const int outsidePort = argc == 6 ? std::atoi(argv[5]) : 0;
    if (outsidePort > 0 && run > 0) std::this_thread::sleep_for(kOutsidePeerRestMs);
    const double seconds = RunOnce(tcp, outsidePort, stream, plan);
    if (seconds < 0) {
      std::fprintf(stderr, "the %s link failed\n", argv[1]);
      return 1;
    }
    best = best < 0 ? seconds : std::min(best, seconds);
  }
  std::printf("seconds %.9f\n", best);
  return 0;
}
