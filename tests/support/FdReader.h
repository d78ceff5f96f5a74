#pragma once
// Reads a socket or terminal the tests talk to over a real descriptor, with a
// bounded wait.
#include <poll.h>
#include <unistd.h>

#include <QByteArray>
#include <chrono>

namespace testenv {

// The bytes that arrive until `want` came or the time is up; *closed is set
// when the peer closed (or the read failed) first.
inline QByteArray ReadFd(int fd, qsizetype want, int timeoutMs, bool* closed = nullptr) {
  QByteArray got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[65536];
  while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) {
      if (closed != nullptr) *closed = true;
      break;
    }
    got.append(buf, n);
  }
  return got;
}

}  // namespace testenv
