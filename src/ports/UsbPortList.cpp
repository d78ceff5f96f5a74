/*
 * Turns the found USB printers into list lines and converts between a list value and its
 * "USB,<value>" setting. It handles only strings and entries; no device is opened here.
 */
#include "ports/UsbPortList.h"

#include <QStringList>

#include "platform/device/NamedPorts.h"

namespace ports {

valuelists::ValueList BuildUsbPortList(const QList<platform::device::UsbPrinterEntry>& entries) {
  valuelists::ValueList list;
  // The caption starts with the last path segment, so /dev/usb/lp0 gives lp0, while the value is
  // the entry's name.
  for (const auto& entry : entries)
    valuelists::AddLine(
        list, entry.name,
        platform::device::PortCaption(entry.devicePath.section(u'/', -1), entry.devicePath, entry.product));
  return list;
}

QString UsbEntryText(const platform::device::UsbPrinterEntry& entry) {
  return entry.deviceId.isEmpty() ? entry.devicePath : entry.devicePath + u' ' + entry.deviceId;
}

QString UsbDescriptorFor(const QString& value, bool found) {
  return found ? QStringLiteral("USB,") + value : QStringLiteral("USB");
}

QString UsbListedValueOfSetting(const QString& setting, const QList<platform::device::UsbPrinterEntry>& entries) {
  const QString value = UsbValueOfSetting(setting);
  // "USB,lp0" is compared as /dev/usb/lp0 and yields that entry's name; a value that fits no entry
  // is returned unchanged.
  for (const auto& entry : entries)
    if (entry.devicePath == QStringLiteral("/dev/usb/") + value) return entry.name;
  return value;
}

QString UsbValueOfSetting(const QString& setting) {
  static const QString prefix = QStringLiteral("USB,");
  return setting.startsWith(prefix) ? setting.mid(prefix.size()) : QString();
}

}  // namespace ports
