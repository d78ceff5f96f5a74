#pragma once
// The serial devices the machine has, in a stable order: the links of
// /dev/serial/by-id by name (they name the adapter, so its place does not
// depend on the order it was plugged in), then the /dev/ttyUSB*, /dev/ttyACM*
// and /dev/ttyS* devices no link reached, each in number order. A /dev/ttyS*
// counts only when the kernel found a UART behind it (the others are
// placeholders that open but go nowhere). Listing opens no device.
#include <QList>
#include <QString>

namespace platform::device {

struct SerialDevice {
  QString path;     // what opens it: the by-id link where there is one, else the device
  QString device;   // the kernel's device, /dev/ttyUSB0
  QString product;  // the USB product name; empty when the system does not tell
  bool operator==(const SerialDevice&) const = default;
};

QList<SerialDevice> ListSerialDevices();

}  // namespace platform::device
