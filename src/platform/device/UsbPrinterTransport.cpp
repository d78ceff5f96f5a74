// USB printers through the kernel's printer class driver (/dev/usb/lp*).
#include "platform/device/CharDeviceTransport.h"
#include "platform/device/SysfsInfo.h"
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
    // By port: the printer plugged in there, whichever number the kernel gave it.
    for (const QString& device : UsbPrinterDevices())
      if (descriptor.usbPort.isEmpty() || UsbPortPathOf(device) == descriptor.usbPort) candidates << device;
  }
  const QString missing = descriptor.usbPort.isEmpty() ? QStringLiteral("/dev/usb/lp*") : descriptor.portName;
  return std::make_unique<CharDeviceTransport>(candidates, kUsbTimeouts, missing);
}

}  // namespace platform::device
