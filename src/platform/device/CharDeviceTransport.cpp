#include "platform/device/CharDeviceTransport.h"

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"

namespace platform::device {

CharDeviceTransport::CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts)
    : candidates_(std::move(candidates)), timeouts_(timeouts) {}

CharDeviceTransport::~CharDeviceTransport() { Close(); }

std::int32_t CharDeviceTransport::Open() {
  std::int32_t status = kErrNoDevice;
  for (const QString& path : candidates_) {
    fd_ = fdio::OpenCharDevice(path, status);
    if (fd_ >= 0) return kOk;
  }
  return status;
}

void CharDeviceTransport::Close() { fdio::CloseFd(fd_); }

std::int32_t CharDeviceTransport::Write(const std::uint8_t* data, int len) {
  if (fd_ < 0) return kErrNotOpen;
  return fdio::WriteAll(fd_, data, len, timeouts_.writeMs, false);
}

std::int32_t CharDeviceTransport::Read(std::uint8_t* buf, int cap, int waitMs, int& read) {
  read = 0;
  if (fd_ < 0) return kErrNotOpen;
  return fdio::ReadSome(fd_, buf, cap, waitMs, false, read);
}

}  // namespace platform::device
