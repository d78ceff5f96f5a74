#pragma once
// A printer reached through a character device that is simply read and
// written (the USB printer class and parallel ports).
#include <QStringList>

#include "platform/device/Transport.h"

namespace platform::device {

class CharDeviceTransport : public ITransport {
 public:
  // Open() tries the candidate devices in order and keeps the first that opens.
  CharDeviceTransport(QStringList candidates, const TransportTimeouts& timeouts);
  ~CharDeviceTransport() override;

  std::int32_t Open() override;
  void Close() override;
  std::int32_t Write(const std::uint8_t* data, int len) override;
  std::int32_t Read(std::uint8_t* buf, int cap, int waitMs, int& read) override;
  const TransportTimeouts& Timeouts() const override { return timeouts_; }

 private:
  QStringList candidates_;
  const TransportTimeouts& timeouts_;
  int fd_ = -1;
};

}  // namespace platform::device
