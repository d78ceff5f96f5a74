#pragma once
// The USB printers the kernel's printer class driver offers, for the USB port
// choice. Apart from the transports: listing opens nothing.
#include <QList>
#include <QString>

namespace platform::device {

struct UsbPrinterEntry {
  QString devicePath;  // /dev/usb/lpN
  QString name;        // "lpN"; the value a descriptor takes after "USB,"
  QString deviceId;    // the printer's IEEE 1284 identification, empty when unknown
};

// In device-number order. The folders are parameters so tests can point them
// at a fixture tree.
QList<UsbPrinterEntry> ListUsbPrinters(const QString& devDir = QStringLiteral("/dev/usb"),
                                       const QString& classDir = QStringLiteral("/sys/class/usbmisc"));

}  // namespace platform::device
