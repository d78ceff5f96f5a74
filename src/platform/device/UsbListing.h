#pragma once
// The USB printers the kernel's printer class driver offers, for the USB port
// choice. Apart from the transports: listing opens nothing.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::device {

struct UsbPrinterEntry {
  QString devicePath;  // /dev/usb/lpN
  // The value a descriptor takes after "USB,": "port-<USB port path>" when the
  // system tells the port the printer is plugged into ("port-1-1.2:1.0"), which
  // stays the printer's whichever number the kernel gives it; else "lpN".
  QString name;
  QString deviceId;    // the printer's IEEE 1284 identification, empty when unknown
  QString product;     // the model it identifies itself with, else its USB product; may be empty
  QString portPath;    // the USB interface's port path ("1-1.2:1.0"); empty when unknown
};

// The USB printer devices (/dev/usb/lpN) in device-number order, from the
// device tree (DeviceTree.h); nothing else is read.
QStringList UsbPrinterDevices();
// The same with what the system tells of each.
QList<UsbPrinterEntry> ListUsbPrinters();
// The name of a USB printer's descriptor value for a port path.
inline QString UsbPortValue(const QString& portPath) { return QStringLiteral("port-") + portPath; }

}  // namespace platform::device
