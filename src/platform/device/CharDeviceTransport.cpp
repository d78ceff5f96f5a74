#include "platform/device/CharDeviceTransport.h"

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"

namespace platform::device {

CharDeviceTransport::CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts)
    : FdTransport(timeouts, false), candidates_(std::move(candidates)) {}

std::int32_t CharDeviceTransport::Open() {
  std::int32_t status = kErrNoDevice;
  for (const QString& path : candidates_) {
    fd_ = fdio::OpenCharDevice(path, status);
    if (fd_ >= 0) return kOk;
  }
  return status;
}

}  // namespace platform::device
