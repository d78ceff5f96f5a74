#pragma once
// What the system tells about a device: short texts read from sysfs and procfs
// (through the device tree), the model named in an IEEE 1284 identification,
// a device's product name, and the device a link such as /dev/serial/by-id/...
// stands for. Nothing here opens a device; a text the system does not offer is
// empty.
#include <QString>

namespace platform::device {

// A small text file's content, trimmed; empty when unreadable.
QString ReadSystemText(const QString& machinePath);
// The model part ("MDL:" or "MODEL:") of an IEEE 1284 identification; empty when absent.
QString ModelOfDeviceId(const QString& deviceId);
// The IEEE 1284 identification of a USB printer (/dev/usb/lpN); empty when unknown.
QString UsbPrinterDeviceId(const QString& device);
// The port path of the USB interface a USB printer (/dev/usb/lpN) is, as
// sysfs names it ("1-1.2:1.0"); empty when unknown.
QString UsbPortPathOf(const QString& device);
// The product name of a device as the system knows it: the model a printer
// identifies itself with (USB printer class, parallel port), or the USB
// product of a USB printer or serial adapter. Empty when unknown.
QString ProductOf(const QString& device);
// The device a link stands for (one step: the device node a by-id link names);
// the path itself when it is no link or points outside the tree.
QString ResolvedDevice(const QString& machinePath);

}  // namespace platform::device
