/*
 * Finds the USB printers by the names of their device nodes, then asks sysfs about each one. The
 * listing is a snapshot: a printer plugged in later shows up only in the next call.
 */
#include "platform/device/UsbListing.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "platform/device/DeviceTree.h"
#include "platform/device/SysfsInfo.h"

namespace platform::device {

QStringList UsbPrinterDevices() {
  static const QRegularExpression lpName(QStringLiteral("^lp([0-9]{1,3})$"));
  const QString devDir = QStringLiteral("/dev/usb");
  QList<std::pair<int, QString>> found;
  const QStringList names =
      QDir(HostPath(devDir)).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const auto match = lpName.match(name);
    if (match.hasMatch()) found.append({match.captured(1).toInt(), devDir + u'/' + name});
  }
  // Sorted by number, since by name lp10 would come before lp2.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList devices;
  for (const auto& item : found) devices << item.second;
  return devices;
}

QList<UsbPrinterEntry> ListUsbPrinters() {
  QList<UsbPrinterEntry> entries;
  for (const QString& device : UsbPrinterDevices()) {
    const QString port = UsbPortPathOf(device);
    // Port "1-1.2:1.0" gives the name "port-1-1.2:1.0"; without a port, "/dev/usb/lp0" gives
    // "lp0".
    entries.append({device, port.isEmpty() ? device.section(u'/', -1) : UsbPortValue(port), UsbPrinterDeviceId(device),
                    ProductOf(device), port});
  }
  return entries;
}

}  // namespace platform::device
