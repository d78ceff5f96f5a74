// USB printers through the kernel's printer class driver (/dev/usb/lp*).
#include "platform/device/CharDeviceTransport.h"
#include "platform/device/UsbListing.h"

namespace platform::device {
namespace {

constexpr TransportTimeouts kUsbTimeouts{
    .openMs = 1000, .writeMs = 10000, .readWaitMs = 50, .quietGapMs = 30, .readToEndMs = 2000, .closeMs = 0};

}  // namespace

TransportPtr MakeUsbPrinterTransport(const PortDescriptor& descriptor) {
  QStringList candidates;
  if (!descriptor.devicePath.isEmpty()) {
    candidates << descriptor.devicePath;
  } else {
    for (const UsbPrinterEntry& entry : ListUsbPrinters()) candidates << entry.devicePath;
  }
  return std::make_unique<CharDeviceTransport>(candidates, kUsbTimeouts, QStringLiteral("/dev/usb/lp*"));
}

}  // namespace platform::device
