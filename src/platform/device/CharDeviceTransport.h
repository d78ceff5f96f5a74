#pragma once
// A printer reached through a character device that is simply read and
// written (the USB printer class and parallel ports).
#include <QStringList>

#include "platform/device/FdTransport.h"

namespace platform::device {

class CharDeviceTransport : public FdTransport {
 public:
  // Open() tries the candidate devices in order and keeps the first that opens;
  // a candidate that is there but does not open (busy, not allowed, failing)
  // ends the search with its failure, so another printer never stands in for
  // it. Missing is the device named when there is no candidate.
  CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts, QString missing = {});
  ~CharDeviceTransport() override;

  std::int32_t Open() override;
  // A write the device reported done may still be on its way: the USB printer
  // driver takes it whole and sends it on, and says so by not being writable
  // until it has gone. One byte stands for it.
  int Unsent() const override;

 protected:
  // Closing the USB printer device cancels a write still on its way: the
  // close waits until the device is writable again, up to the write timeout.
  void FinishOutput() override;

 private:
  QStringList candidates_;
  QString missing_;
};

}  // namespace platform::device
