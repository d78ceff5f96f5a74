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
  QString product;     // the model it identifies itself with, else its USB product; may be empty
};

// In device-number order, from the device tree (DeviceTree.h).
QList<UsbPrinterEntry> ListUsbPrinters();

}  // namespace platform::device
