#include "platform/device/FdTransport.h"

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"

namespace platform::device {

FdTransport::FdTransport(const TransportTimeouts& timeouts, bool isSocket) : timeouts_(timeouts), isSocket_(isSocket) {}

FdTransport::~FdTransport() { Close(); }

void FdTransport::Close() {
  if (isSocket_) {
    fdio::CloseSocket(fd_, timeouts_.closeMs);
  } else {
    fdio::CloseFd(fd_);
  }
}

std::int32_t FdTransport::Write(const std::uint8_t* data, int len) {
  if (fd_ < 0) return kErrNotOpen;
  return fdio::WriteAll(fd_, data, len, timeouts_.writeMs, isSocket_);
}

std::int32_t FdTransport::Read(std::uint8_t* buf, int cap, int waitMs, int& read) {
  read = 0;
  if (fd_ < 0) return kErrNotOpen;
  return fdio::ReadSome(fd_, buf, cap, waitMs, isSocket_, read);
}

std::int32_t FdTransport::Discard(std::uint8_t* kept, int cap, int& discarded) {
  discarded = 0;
  if (fd_ < 0) return kErrNotOpen;
  return ITransport::Discard(kept, cap, discarded);
}

std::int32_t FdTransport::FailOpen() {
  fdio::CloseFd(fd_);  // nothing was sent on it
  return kErrOpenFailed;
}

}  // namespace platform::device
