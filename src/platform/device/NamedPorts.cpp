/*
 * Builds the COM and LPT tables in the same steps: number blank entries, lay the settings over
 * them, then fill the rest, serial names from the device listing and parallel ones from numbered
 * paths. ApplySettings returns which entries a setting claimed, and the fill must pass over those.
 * PinComPort writes the [Serial] keys that a later ComPorts call reads back, as no table is kept
 * between calls.
 */
#include "platform/device/NamedPorts.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/PlatformSettings.h"
#include "platform/device/PortDescriptor.h"
#include "platform/device/SerialListing.h"
#include "platform/device/SysfsInfo.h"

namespace platform::device {
namespace {

QList<NamedPort> Named(const QString& prefix, int count) {
  QList<NamedPort> ports(count);
  for (int n = 1; n <= count; ++n) ports[n - 1].name = prefix + QString::number(n);
  return ports;
}

void SetDevice(NamedPort& port, const QString& path) {
  port.path = path;
  port.device = ResolvedDevice(path);
  port.product = ProductOf(port.device);
}

// Applies the section's settings to the ports; true for each port a setting
// with a value names (an empty value leaves the port unset).
QList<bool> ApplySettings(QList<NamedPort>& ports, const QString& section, const QString& prefix) {
  QList<bool> set(ports.size(), false);
  for (const QString& key : PlatformSettingKeys(section)) {
    // Keys match by number, so "com3" and "COM03" both reach ports[2]; other keys give 0 and are
    // skipped.
    const int n = PortNumber(key, prefix, static_cast<int>(ports.size()));
    const QString value = n > 0 ? PlatformSetting(section, key).trimmed() : QString();
    if (value.isEmpty()) continue;
    NamedPort& port = ports[n - 1];
    // Claimed before the path is checked: a refused value keeps its error and is not given a
    // listed device instead.
    set[n - 1] = true;
    if (IsAllowedDevicePath(value)) {
      SetDevice(port, value);
    } else {
      port.error = QStringLiteral("the setting [%1] %2 names no device under /dev").arg(section, port.name);
    }
  }
  return set;
}

}  // namespace

int PortNumber(const QString& name, const QString& prefix, int count) {
  // Three digits at most, so toInt cannot overflow; "COM007" gives 7, "COM0" and "COM257" give 0.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
  if (!name.startsWith(prefix, Qt::CaseInsensitive)) return 0;
  const QString rest = name.mid(prefix.size());
  if (!digits.match(rest).hasMatch()) return 0;
  const int n = rest.toInt();
  return n >= 1 && n <= count ? n : 0;
}

QList<NamedPort> ComPorts() {
  QList<NamedPort> ports = Named(QStringLiteral("COM"), kComPortCount);
  const QList<bool> set = ApplySettings(ports, QStringLiteral("Serial"), QStringLiteral("COM"));
  // Compares resolved devices, not paths, so a setting for /dev/ttyUSB0 also rules out the
  // listing's by-id link to it.
  QSet<QString> named;
  for (const NamedPort& port : ports) {
    if (!port.device.isEmpty()) named.insert(port.device);
  }
  // Runs over the listing once, across all names. With COM2 set to ttyUSB0 and ttyUSB0, ttyUSB1
  // listed, COM1 gets ttyUSB1 and COM3 stays empty.
  qsizetype next = 0;
  const QList<SerialDevice> devices = ListSerialDevices();
  for (qsizetype i = 0; i < ports.size(); ++i) {
    if (set[i]) continue;
    while (next < devices.size() && named.contains(devices[next].device)) ++next;
    if (next == devices.size()) break;
    const SerialDevice& device = devices[next++];
    ports[i].path = device.path;
    ports[i].device = device.device;
    ports[i].product = device.product;
  }
  return ports;
}

bool PinComPort(const QString& name, const QString& path) {
  const int n = PortNumber(name, QStringLiteral("COM"), kComPortCount);
  // Rebuilt from the number, so "com03" is stored as COM3.
  const QString key = QStringLiteral("COM%1").arg(n);
  if (n == 0 || path.isEmpty() || !PlatformSetting(QStringLiteral("Serial"), key).trimmed().isEmpty()) return true;
  return SetUserPlatformSetting(QStringLiteral("Serial"), key, path);
}

QList<NamedPort> LptPorts() {
  QList<NamedPort> ports = Named(QStringLiteral("LPT"), kLptPortCount);
  const QList<bool> set = ApplySettings(ports, QStringLiteral("Parallel"), QStringLiteral("LPT"));
  for (qsizetype i = 0; i < ports.size(); ++i) {
    // LPT1 is index 0, hence /dev/lp0; the path is filled in without asking whether the device
    // exists.
    if (!set[i]) SetDevice(ports[i], QStringLiteral("/dev/lp%1").arg(i));
  }
  return ports;
}

QString PortCaption(const QString& name, const QString& device, const QString& product) {
  if (device.isEmpty()) return name;
  const QString shown = name + QStringLiteral(": ") + device;
  return product.isEmpty() ? shown : shown + QStringLiteral(" (") + product + u')';
}

}  // namespace platform::device
