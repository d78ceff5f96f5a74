#include "platform/device/FdIo.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <vector>

#include "platform/device/DeviceStatus.h"
#include "platform/device/DeviceTree.h"
#include "platform/device/SysfsInfo.h"

namespace platform::device::fdio {
namespace {

using SteadyClock = std::chrono::steady_clock;

int MsLeft(SteadyClock::time_point deadline, bool roundUp = false) {
  const auto rest = deadline - SteadyClock::now();
  const auto left = roundUp ? std::chrono::ceil<std::chrono::milliseconds>(rest).count()
                            : std::chrono::duration_cast<std::chrono::milliseconds>(rest).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// poll() for one event, retrying on EINTR; >0 ready, 0 timed out, <0 error.
// Rounded up, the wait never ends before its time.
int WaitFor(int fd, short events, int timeoutMs, short* revents, bool roundUp = false) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, MsLeft(deadline, roundUp));
    if (n < 0 && errno == EINTR) continue;
    *revents = p.revents;
    return n;
  }
}

// A device whose line is gone: poll() reports a hang-up or an error at once.
bool HungUp(int fd) {
  short revents = 0;
  return WaitFor(fd, POLLIN, 0, &revents) > 0 && (revents & (POLLHUP | POLLERR)) != 0;
}

std::int32_t FailureStatus(int error) {
  if (error == EACCES || error == EPERM) return kErrPermission;
  if (error == EBUSY) return kErrBusy;  // held alone by another program, or a device only one may open
  const bool missing = error == ENOENT || error == ENODEV || error == ENXIO || error == EISDIR || error == ENOTDIR;
  return missing ? kErrNoDevice : kErrOpenFailed;
}

// The name of the group that owns the device (its number when the group has
// no name); empty when it cannot be looked at.
QString DeviceGroup(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(HostPath(path)).constData(), &st) != 0) return {};
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return QString::fromLocal8Bit(found->gr_name);
  return QString::number(st.st_gid);
}

}  // namespace

int OpenCharDevice(const QString& path, OpenFailure& failure) {
  // The device as the user knows it: the node a by-id link names.
  failure = {kOk, ResolvedDevice(path), {}};
  // Asked first so the reason is known whoever runs the program (the device
  // tree's check stands in for it in tests, which may run as root).
  int error = path.isEmpty() ? ENOENT : AccessError(path);
  int fd = -1;
  if (error == 0) {
    fd = ::open(QFile::encodeName(HostPath(path)).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) error = errno;
  }
  if (fd < 0) {
    failure.status = FailureStatus(error);
    if (failure.status == kErrPermission) failure.group = DeviceGroup(path);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
    ::close(fd);
    failure.status = kErrNoDevice;
    return -1;
  }
  return fd;
}

bool HoldLineAlone(int fd) {
  // The lock first: a program that only takes the lock (and never TIOCEXCL)
  // shows itself here, and the superuser, whom TIOCEXCL does not stop, too.
  int locked = -1;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) return errno != EWOULDBLOCK;  // a line that cannot be locked at all is still used
  ::ioctl(fd, TIOCEXCL);
  return true;
}

void ReleaseLine(int fd) {
  if (fd >= 0) ::ioctl(fd, TIOCNXCL);  // not a terminal: nothing to release
}

std::int32_t WriteSome(int fd, const std::uint8_t* data, int len, bool isSocket, int& written) {
  written = 0;
  if (len <= 0) return kOk;
  for (;;) {
    const ssize_t n = isSocket ? ::send(fd, data, static_cast<size_t>(len), MSG_NOSIGNAL | MSG_DONTWAIT)
                               : ::write(fd, data, static_cast<size_t>(len));
    if (n >= 0) {
      written = static_cast<int>(n);
      return kOk;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return kOk;
    return (errno == EPIPE || errno == ECONNRESET || errno == EIO || errno == ENODEV) ? kErrDisconnected
                                                                                      : kErrWriteFailed;
  }
}

std::int32_t WaitWritable(int fd, int waitMs) {
  short revents = 0;
  const int ready = WaitFor(fd, POLLOUT, waitMs, &revents);
  if (ready < 0) return kErrWriteFailed;
  if (ready > 0 && (revents & (POLLERR | POLLHUP)) != 0 && (revents & POLLOUT) == 0) return kErrDisconnected;
  return kOk;
}

bool Writable(int fd) {
  short revents = 0;
  return WaitFor(fd, POLLOUT, 0, &revents) != 0 && (revents & (POLLOUT | POLLERR | POLLHUP)) != 0;
}

// A socket reports itself writable once what it holds, sent and not yet
// acknowledged or not yet sent, is at most two thirds of its send buffer, and
// the system wakes a waiter as acknowledgements free it. For the wait the
// buffer is sized so that this is `mark` (the system doubles the size asked
// for), then put back: a smaller buffer would also bound later writes.
std::int32_t WaitUnsentSocketBytes(int fd, int mark, int waitMs) {
  int own = 0;
  socklen_t len = sizeof own;
  if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &own, &len) != 0) return kErrWriteFailed;
  const int sized = static_cast<int>(std::min<long long>(INT_MAX, 3LL * std::max(mark, 1) / 4 + 1));
  if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sized, sizeof sized) != 0) return kErrWriteFailed;
  short revents = 0;
  const int ready = WaitFor(fd, POLLOUT, waitMs, &revents, true);
  const bool broken = ready > 0 && (revents & (POLLERR | POLLHUP)) != 0 && (revents & POLLOUT) == 0;
  const int back = own / 2;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &back, sizeof back);
  if (ready < 0) return kErrWriteFailed;
  return broken ? kErrDisconnected : kOk;
}

int OutputQueued(int fd, bool isSocket) {
  int queued = 0;
  if (::ioctl(fd, isSocket ? SIOCOUTQ : TIOCOUTQ, &queued) != 0) return 0;
  return std::max(queued, 0);
}

std::int32_t ReadSome(int fd, std::uint8_t* buf, int cap, int waitMs, bool isSocket, int& read) {
  read = 0;
  if (cap <= 0) return kOk;
  for (;;) {
    const ssize_t n = ::read(fd, buf, static_cast<size_t>(cap));
    if (n > 0) {
      read = static_cast<int>(n);
      return kOk;
    }
    // A socket's end of stream means the peer closed; a device may read 0
    // when it has nothing, or because it hung up (a serial adapter pulled
    // out, a printer unplugged), which only poll() tells.
    if (n == 0 && (isSocket || HungUp(fd))) return kErrDisconnected;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EAGAIN;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      return (errno == EIO || errno == ENODEV || errno == ECONNRESET) ? kErrDisconnected : kErrReadFailed;
    }
    if (waitMs <= 0) return kOk;
    short revents = 0;
    const int ready = WaitFor(fd, POLLIN, waitMs, &revents);
    if (ready == 0) return kOk;
    if (ready < 0) return kErrReadFailed;
    waitMs = 0;  // something is there (or an error): read once more without waiting
  }
}

// Rounded up: cut down to whole milliseconds, a wait of 1 ms would poll for
// none, and a caller that waits until its deadline would spin through it,
// keeping its processor from the thread that is to answer.
bool WaitReadable(int fd, int waitMs) {
  short revents = 0;
  return WaitFor(fd, POLLIN, waitMs, &revents, true) != 0;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

namespace {

constexpr int kCloseStepMs = 10;

// True when the peer has acknowledged every byte sent (the end of the stream
// counts as one), or the kernel cannot tell.
bool AllAcknowledged(int fd) {
  int unacknowledged = 0;
  return ::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0 || unacknowledged == 0;
}

}  // namespace

void CloseSocket(int& fd, int timeoutMs) {
  if (fd < 0) return;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  ::shutdown(fd, SHUT_WR);
  std::uint8_t scratch[4096];
  for (;;) {
    const ssize_t n = ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
    const bool waiting = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    // The peer closed its side, or the connection failed: nothing can be lost any more.
    if (n == 0 || (n < 0 && !waiting)) break;
    if (AllAcknowledged(fd) || MsLeft(deadline) == 0) break;
    short revents = 0;
    if (waiting) WaitFor(fd, POLLIN, std::min(kCloseStepMs, MsLeft(deadline)), &revents);
  }
  CloseFd(fd);
}

}  // namespace platform::device::fdio
