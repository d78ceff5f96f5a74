#include "platform/device/SerialListing.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "platform/device/DeviceTree.h"
#include "platform/device/SysfsInfo.h"

namespace platform::device {
namespace {

const QString kById = QStringLiteral("/dev/serial/by-id");

// The names in a folder of the tree (devices, files and links), sorted.
QStringList Entries(const QString& machineDir) {
  return QDir(HostPath(machineDir))
      .entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

SerialDevice Describe(const QString& path, const QString& device) { return {path, device, ProductOf(device)}; }

// "0" in the kernel's type of a serial core port means no UART was found.
bool HasUart(const QString& ttyName) {
  return ReadSystemText(QStringLiteral("/sys/class/tty/%1/type").arg(ttyName)) != u"0";
}

// The /dev/<stem><n> devices in number order.
QStringList NumberedDevices(const QStringList& devNames, const QString& stem) {
  const QRegularExpression pattern(QStringLiteral("^%1([0-9]{1,4})$").arg(stem));
  QList<std::pair<int, QString>> found;
  for (const QString& name : devNames) {
    const auto match = pattern.match(name);
    if (match.hasMatch()) found.append({match.captured(1).toInt(), name});
  }
  std::sort(found.begin(), found.end());
  QStringList names;
  for (const auto& item : found) names << item.second;
  return names;
}

}  // namespace

QList<SerialDevice> ListSerialDevices() {
  QList<SerialDevice> devices;
  QSet<QString> reached;
  for (const QString& link : Entries(kById)) {
    const QString path = kById + u'/' + link;
    const QString device = ResolvedDevice(path);
    // A link left behind by an unplugged device, or a second link to one device.
    if (device == path || !QFileInfo::exists(HostPath(device)) || reached.contains(device)) continue;
    reached.insert(device);
    devices.append(Describe(path, device));
  }
  const QStringList devNames = Entries(QStringLiteral("/dev"));
  for (const QString& stem : {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM"), QStringLiteral("ttyS")}) {
    for (const QString& name : NumberedDevices(devNames, stem)) {
      const QString device = QStringLiteral("/dev/") + name;
      if (reached.contains(device) || (stem == u"ttyS" && !HasUart(name))) continue;
      devices.append(Describe(device, device));
    }
  }
  return devices;
}

}  // namespace platform::device
