#include "platform/device/FdTransport.h"

#include <poll.h>
#include <termios.h>

#include <algorithm>
#include <chrono>

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"

namespace platform::device {

FdTransport::FdTransport(const TransportTimeouts& timeouts, bool isSocket) : timeouts_(timeouts), isSocket_(isSocket) {}

FdTransport::~FdTransport() { Close(); }

void FdTransport::Close() {
  held_.clear();
  if (isSocket_) {
    fdio::CloseSocket(fd_, timeouts_.closeMs);
  } else {
    // The last close of a terminal waits up to half a minute for output a
    // stopped line (a printer holding off its flow control: cover open, no
    // paper) will not take; after a write that timed out it goes at once.
    if (writeStalled_ && fd_ >= 0) ::tcflush(fd_, TCOFLUSH);
    if (!writeStalled_ && fd_ >= 0) FinishOutput();
    fdio::ReleaseLine(fd_);
    fdio::CloseFd(fd_);
  }
  writeStalled_ = false;
}

namespace {

// How often a write that waits for room looks whether the link moves.
constexpr int kWriteStepMs = 20;

}  // namespace

std::int32_t FdTransport::Write(const std::uint8_t* data, int len) {
  using SteadyClock = std::chrono::steady_clock;
  if (fd_ < 0) return kErrNotOpen;
  auto lastProgress = SteadyClock::now();
  int queued = -1;  // looked at only once the write has to wait
  int done = 0;
  while (done < len) {
    int written = 0;
    const std::int32_t status = WriteSome(data + done, len - done, written);
    if (status != kOk) return status;
    done += written;
    if (done == len) {
      writeStalled_ = false;
      break;
    }
    const int nowQueued = fdio::OutputQueued(fd_, isSocket_);
    if (written > 0 || (queued >= 0 && nowQueued < queued)) lastProgress = SteadyClock::now();
    queued = nowQueued;
    const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - lastProgress).count();
    if (idle >= timeouts_.writeMs) {
      writeStalled_ = true;
      return kErrTimeout;
    }
    const std::int32_t wait =
        fdio::WaitWritable(fd_, static_cast<int>(std::min<long long>(kWriteStepMs, timeouts_.writeMs - idle)));
    if (wait != kOk) return wait;
  }
  return kOk;
}

std::int32_t FdTransport::WriteSome(const std::uint8_t* data, int len, int& written) {
  written = 0;
  if (fd_ < 0) return kErrNotOpen;
  const std::int32_t status = fdio::WriteSome(fd_, data, len, isSocket_, written);
  if (written > 0) Took(written);
  return status;
}

int FdTransport::Unsent() const { return fd_ < 0 ? 0 : fdio::OutputQueued(fd_, isSocket_); }

std::int32_t FdTransport::WaitUnsentAtMost(int mark, int waitMs, bool& reached) {
  using SteadyClock = std::chrono::steady_clock;
  reached = false;
  if (fd_ < 0) return kErrNotOpen;
  reached = Unsent() <= mark;
  if (reached || waitMs <= 0) return kOk;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(0, waitMs));
  if (isSocket_ && fdio::WaitUnsentSocketBytes(fd_, mark, waitMs) == kOk && Unsent() <= mark) {
    reached = true;
    return kOk;
  }
  // A wait that could not be woken (a terminal, a broken connection, a mark
  // below what the socket's smallest buffer tells) passes the rest of its
  // time: the caller's next look finds what the link did meanwhile.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  if (left > 0) ::poll(nullptr, 0, static_cast<int>(left));
  reached = Unsent() <= mark;
  return kOk;
}

bool FdTransport::TakeHeld(std::uint8_t* buf, int cap, int& read) {
  read = std::min(cap, static_cast<int>(held_.size()));
  std::copy_n(held_.begin(), read, buf);
  held_.erase(held_.begin(), held_.begin() + read);
  return read == cap;
}

std::int32_t FdTransport::Read(std::uint8_t* buf, int cap, int waitMs, int& read) {
  read = 0;
  if (fd_ < 0) return kErrNotOpen;
  if (held_.empty()) return fdio::ReadSome(fd_, buf, cap, waitMs, isSocket_, read);
  // Held input has arrived already: no wait, and whatever followed it joins it.
  int held = 0;
  if (TakeHeld(buf, cap, held)) {
    read = held;
    return kOk;
  }
  // A failure of this look shows at the next read: the held bytes are good.
  int more = 0;
  fdio::ReadSome(fd_, buf + held, cap - held, 0, isSocket_, more);
  read = held + more;
  return kOk;
}

std::int32_t FdTransport::WaitForReply(int waitMs, const ReplyEnd& end, bool& complete) {
  using SteadyClock = std::chrono::steady_clock;
  complete = false;
  if (fd_ < 0) return kErrNotOpen;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(0, waitMs));
  std::uint8_t chunk[4096];
  // A wait looks for input by waiting for it: a reply that is already there
  // ends the wait at once, and one still coming costs no read that finds
  // nothing first. A look once (no wait) reads at once.
  bool readNow = waitMs <= 0;
  for (;;) {
    if (end.CompletedBy(held_.data(), static_cast<int>(held_.size())) ||
        held_.size() >= static_cast<size_t>(kMaxHeldInput)) {
      complete = true;
      return kOk;
    }
    if (!readNow) {
      // Rounded up: a wait cut short by a fraction of a millisecond each time
      // would let a silent reader give up before its schedule says.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
      if (left <= 0) return kOk;
      fdio::WaitReadable(fd_, static_cast<int>(left));
    }
    readNow = false;
    const int room = std::min<int>(sizeof chunk, kMaxHeldInput - static_cast<int>(held_.size()));
    int got = 0;
    const std::int32_t status = fdio::ReadSome(fd_, chunk, room, 0, isSocket_, got);
    // A broken connection ends the wait; the read after it reports the failure.
    if (status != kOk) return held_.empty() ? status : kOk;
    if (got == 0 && waitMs <= 0) return kOk;
    // A read that filled its room may have left more behind.
    if (got == room) readNow = true;
    held_.insert(held_.end(), chunk, chunk + got);
  }
}

std::int32_t FdTransport::Discard(std::uint8_t* kept, int cap, int& discarded) {
  discarded = 0;
  if (fd_ < 0) return kErrNotOpen;
  return ITransport::Discard(kept, cap, discarded);
}

std::int32_t FdTransport::FailOpen() {
  fdio::ReleaseLine(fd_);
  fdio::CloseFd(fd_);  // nothing was sent on it
  openFailure_.status = kErrOpenFailed;
  return kErrOpenFailed;
}

}  // namespace platform::device
