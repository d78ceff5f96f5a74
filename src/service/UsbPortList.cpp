/*
 * Lists the USB printers found, captioned with the model from their device id, and converts
 * between a chosen printer and its port setting, where "USB," must be the same prefix in both
 * directions.
 */
#include "service/UsbPortList.h"

#include <QStringList>

namespace service {

QString ModelOfDeviceId(const QString& deviceId) {
  for (const QString& field : deviceId.split(u';')) {
    const qsizetype colon = field.indexOf(u':');
    // Skips fields without a colon or with nothing before it. "CLS:PRINTER; mdl: P1;" gives "P1".
    if (colon <= 0) continue;
    const QString key = field.left(colon).trimmed().toUpper();
    if (key == u"MDL" || key == u"MODEL") return field.mid(colon + 1).trimmed();
  }
  return {};
}

valuelists::ValueList BuildUsbPortList(const QList<platform::device::UsbPrinterEntry>& entries) {
  valuelists::ValueList list;
  for (const auto& entry : entries) {
    const QString model = ModelOfDeviceId(entry.deviceId);
    const QString caption = model.isEmpty() ? entry.name : QStringLiteral("%1 (%2)").arg(entry.name, model);
    valuelists::AddLine(list, entry.name, caption);
  }
  return list;
}

QString UsbEntryText(const platform::device::UsbPrinterEntry& entry) {
  return entry.deviceId.isEmpty() ? entry.devicePath : entry.devicePath + u' ' + entry.deviceId;
}

QString UsbDescriptorFor(const QString& value, bool found) {
  return found ? QStringLiteral("USB,") + value : QStringLiteral("USB");
}

QString UsbValueOfSetting(const QString& setting) {
  static const QString prefix = QStringLiteral("USB,");
  // A bare "USB" lacks the comma and gives an empty text.
  return setting.startsWith(prefix) ? setting.mid(prefix.size()) : QString();
}

}  // namespace service
