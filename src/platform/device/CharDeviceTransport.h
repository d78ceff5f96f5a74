#pragma once
// A printer reached through a character device that is simply read and
// written (the USB printer class and parallel ports).
#include <QStringList>

#include "platform/device/FdTransport.h"

namespace platform::device {

class CharDeviceTransport : public FdTransport {
 public:
  // Open() tries the candidate devices in order and keeps the first that opens.
  CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts);

  std::int32_t Open() override;

 private:
  QStringList candidates_;
};

}  // namespace platform::device
