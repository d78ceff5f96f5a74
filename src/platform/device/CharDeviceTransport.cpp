#include "platform/device/CharDeviceTransport.h"

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"

namespace platform::device {

CharDeviceTransport::CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts, QString missing)
    : FdTransport(timeouts, false), candidates_(std::move(candidates)), missing_(std::move(missing)) {}

std::int32_t CharDeviceTransport::Open() {
  openFailure_ = {kErrNoDevice, missing_, {}};
  for (const QString& path : candidates_) {
    OpenFailure failure;
    fd_ = fdio::OpenCharDevice(path, failure);
    if (fd_ >= 0) {
      openFailure_ = {};
      return kOk;
    }
    if (openFailure_.status != kErrPermission) openFailure_ = failure;
  }
  if (openFailure_.device.isEmpty()) openFailure_.device = missing_;
  return openFailure_.status;
}

}  // namespace platform::device
