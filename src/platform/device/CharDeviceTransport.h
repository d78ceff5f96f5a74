#pragma once
// A printer reached through a character device that is simply read and
// written (the USB printer class and parallel ports).
#include <QStringList>

#include "platform/device/FdTransport.h"

namespace platform::device {

class CharDeviceTransport : public FdTransport {
 public:
  // Open() tries the candidate devices in order and keeps the first that opens.
  // When none opens, the failure named is a device this user may not open, if
  // one was met, else the last one tried; Missing is the device named when
  // there is no candidate.
  CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts, QString missing = {});

  std::int32_t Open() override;

 private:
  QStringList candidates_;
  QString missing_;
};

}  // namespace platform::device
