#include "platform/device/UsbListing.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "platform/device/DeviceTree.h"
#include "platform/device/SysfsInfo.h"

namespace platform::device {

QList<UsbPrinterEntry> ListUsbPrinters() {
  static const QRegularExpression lpName(QStringLiteral("^lp([0-9]{1,3})$"));
  const QString devDir = QStringLiteral("/dev/usb");
  QList<std::pair<int, UsbPrinterEntry>> found;
  const QStringList names =
      QDir(HostPath(devDir)).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const auto match = lpName.match(name);
    if (!match.hasMatch()) continue;
    const QString device = devDir + u'/' + name;
    const QString port = UsbPortPathOf(device);
    found.append({match.captured(1).toInt(), {device, port.isEmpty() ? name : UsbPortValue(port),
                                              UsbPrinterDeviceId(device), ProductOf(device), port}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<UsbPrinterEntry> entries;
  for (const auto& item : found) entries.append(item.second);
  return entries;
}

}  // namespace platform::device
