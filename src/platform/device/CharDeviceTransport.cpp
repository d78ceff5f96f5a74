#include "platform/device/CharDeviceTransport.h"

#include <algorithm>

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"

namespace platform::device {

CharDeviceTransport::CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts, QString missing)
    : FdTransport(timeouts, false), candidates_(std::move(candidates)), missing_(std::move(missing)) {}

// The base's close runs after this class is gone; here it still finishes the output.
CharDeviceTransport::~CharDeviceTransport() { Close(); }

int CharDeviceTransport::Unsent() const {
  if (fd_ < 0) return 0;
  return std::max(FdTransport::Unsent(), fdio::Writable(fd_) ? 0 : 1);
}

void CharDeviceTransport::FinishOutput() { fdio::WaitWritable(fd_, Timeouts().writeMs); }

std::int32_t CharDeviceTransport::Open() {
  openFailure_ = {kErrNoDevice, missing_, {}};
  for (const QString& path : candidates_) {
    OpenFailure failure;
    fd_ = fdio::OpenCharDevice(path, failure);
    if (fd_ >= 0) {
      openFailure_ = {};
      return kOk;
    }
    openFailure_ = failure;
    // Only a device that is gone passes the turn: one that is there but busy
    // or shut is the printer meant, and another would get its data.
    if (failure.status != kErrNoDevice) break;
  }
  if (openFailure_.device.isEmpty()) openFailure_.device = missing_;
  return openFailure_.status;
}

}  // namespace platform::device
