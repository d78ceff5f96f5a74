// Port descriptors: a text that is accepted names a valid device, and the
// parser never crashes on any text.
#include <QStringList>

#include "FuzzCheck.h"
#include "platform/device/PortDescriptor.h"

using platform::device::PortDescriptor;

namespace {

bool IsDottedIpv4(const QString& host) {
  const QStringList octets = host.split(u'.');
  if (octets.size() != 4) return false;
  for (const QString& octet : octets) {
    bool ok = false;
    const int value = octet.toInt(&ok);
    if (!ok || octet.isEmpty() || octet.size() > 3 || value < 0 || value > 255) return false;
    for (const QChar c : octet)
      if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const auto port = platform::device::ParsePortDescriptor(text, &error);
  if (!port) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  switch (port->kind) {
    case PortDescriptor::Kind::Net: {
      FUZZ_CHECK(IsDottedIpv4(port->host));
      FUZZ_CHECK(port->tcpPort > 0);
      break;
    }
    case PortDescriptor::Kind::Serial:
      // A COM name that no device stands for on this machine parses; its open
      // fails naming the port.
      if (port->devicePath.isEmpty())
        FUZZ_CHECK(port->portName.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive));
      else
        FUZZ_CHECK(platform::device::IsAllowedDevicePath(port->devicePath));
      FUZZ_CHECK(port->serial.baud > 0);
      FUZZ_CHECK(port->serial.dataBits >= 5 && port->serial.dataBits <= 8);
      FUZZ_CHECK(port->serial.stopBits == 1 || port->serial.stopBits == 2);
      break;
    case PortDescriptor::Kind::Usb:
      FUZZ_CHECK(port->devicePath.isEmpty() || platform::device::IsAllowedDevicePath(port->devicePath));
      break;
    case PortDescriptor::Kind::Parallel:
      FUZZ_CHECK(platform::device::IsAllowedDevicePath(port->devicePath));
      break;
  }
  return 0;
}
