// Serial (RS-232) ports through termios: raw mode with the descriptor's baud
// rate, parity, data bits, stop bits and flow control.
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/device/DeviceStatus.h"
#include "platform/device/FdIo.h"
#include "platform/device/SerialBaud.h"
#include "platform/device/SerialFraming.h"
#include "platform/device/FdTransport.h"

namespace platform::device {
namespace {

constexpr TransportTimeouts kSerialTimeouts{
    .openMs = 1000, .writeMs = 10000, .readWaitMs = 50, .quietGapMs = 50, .readToEndMs = 2000, .closeMs = 0};

constexpr std::array<std::pair<int, speed_t>, 22> kStandardRates{{
    {50, B50},           {75, B75},           {110, B110},       {134, B134},       {150, B150},
    {200, B200},         {300, B300},         {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400}, {460800, B460800}, {921600, B921600},
    {1000000, B1000000}, {2000000, B2000000},
}};

using SteadyClock = std::chrono::steady_clock;

// The time one character takes on the line: a start bit, the data bits, the
// parity bit and the stop bits.
std::chrono::nanoseconds CharacterTime(const SerialSettings& serial) {
  const int bits = 1 + serial.dataBits + (serial.parity == Parity::None ? 0 : 1) + serial.stopBits;
  return std::chrono::nanoseconds(std::llround(bits * 1e9 / std::max(serial.baud, 1)));
}

// Besides the driver's own queue, the line itself bounds what the device can
// have taken: bytes leave no faster than the rate allows. A driver or an
// adapter that reports an empty queue while its buffer still holds the bytes
// (a pseudo-terminal always does) cannot make a write look taken early.
class SerialTransport : public FdTransport {
 public:
  SerialTransport(PortDescriptor d, const TransportTimeouts& timeouts)
      : FdTransport(timeouts, false), d_(std::move(d)), characterTime_(CharacterTime(d_.serial)) {}

  int Unsent() const override {
    const auto left = lineFreeAt_ - SteadyClock::now();
    const auto onLine = left.count() > 0 ? (left + characterTime_ - std::chrono::nanoseconds(1)) / characterTime_ : 0;
    return std::max(FdTransport::Unsent(), static_cast<int>(onLine));
  }

  std::int32_t Open() override {
    fd_ = fdio::OpenCharDevice(d_.devicePath, openFailure_);
    if (d_.devicePath.isEmpty()) openFailure_.device = d_.portName;  // no device stands for the name
    if (fd_ < 0) return openFailure_.status;
    // Another program on the line would mix its bytes with ours.
    if (!fdio::HoldLineAlone(fd_)) {
      fdio::CloseFd(fd_);
      openFailure_.status = kErrBusy;
      return kErrBusy;
    }
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return FailOpen();
    ApplySerialFraming(tio, d_.serial);
    const speed_t standard = StandardRate(d_.serial.baud);
    if (standard != 0) {
      ::cfsetspeed(&tio, standard);
      // No input rate of its own: the receiver takes the same rate, not one an
      // earlier user of the line left there (an uncommon rate stays in these bits).
      tio.c_cflag &= ~CIBAUD;
    }
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return FailOpen();
    if (standard == 0 && !SetArbitraryBaud(fd_, d_.serial.baud)) return FailOpen();
    // Stale input goes; output is never dropped (a command written just before
    // the last close may still be on its way).
    ::tcflush(fd_, TCIFLUSH);
    lineFreeAt_ = {};
    return kOk;
  }

 protected:
  void Took(int bytes) override {
    lineFreeAt_ = std::max(lineFreeAt_, SteadyClock::now()) + bytes * characterTime_;
  }

 private:
  static speed_t StandardRate(int baud) {
    for (const auto& [rate, flag] : kStandardRates) {
      if (rate == baud) return flag;
    }
    return 0;
  }

  PortDescriptor d_;
  std::chrono::nanoseconds characterTime_;
  SteadyClock::time_point lineFreeAt_{};  // when the line has carried the last byte taken
};

}  // namespace

TransportPtr MakeSerialTransport(const PortDescriptor& descriptor) {
  return MakeSerialTransport(descriptor, kSerialTimeouts);
}

TransportPtr MakeSerialTransport(const PortDescriptor& descriptor, const TransportTimeouts& timeouts) {
  return std::make_unique<SerialTransport>(descriptor, timeouts);
}

const TransportTimeouts& SerialTimeouts() { return kSerialTimeouts; }

}  // namespace platform::device
