#include "platform/device/SysfsInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "platform/device/DeviceTree.h"

namespace platform::device {
namespace {

constexpr qint64 kMaxSystemText = 1024;

// The USB product named by the device behind a class entry
// (/sys/class/tty/ttyUSB0, /sys/class/usbmisc/lp0): that device is a USB
// interface, and its parent, the USB device, holds the product name.
QString UsbProduct(const QString& classEntry) {
  const QString interface = QFileInfo(HostPath(classEntry + QStringLiteral("/device"))).canonicalFilePath();
  if (interface.isEmpty()) return {};
  const QString product = MachinePath(QFileInfo(interface).path() + QStringLiteral("/product"));
  return product.isEmpty() ? QString() : ReadSystemText(product);
}

// The number of a device of the form <prefix><n>; -1 for any other path.
int DeviceNumber(const QString& device, const QString& prefix) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
  if (!device.startsWith(prefix)) return -1;
  const QString rest = device.mid(prefix.size());
  return digits.match(rest).hasMatch() ? rest.toInt() : -1;
}

}  // namespace

QString ReadSystemText(const QString& machinePath) {
  QFile file(HostPath(machinePath));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.read(kMaxSystemText)).trimmed();
}

QString ModelOfDeviceId(const QString& deviceId) {
  for (const QString& field : deviceId.split(u';')) {
    const qsizetype colon = field.indexOf(u':');
    if (colon <= 0) continue;
    const QString key = field.left(colon).trimmed().toUpper();
    if (key == u"MDL" || key == u"MODEL") return field.mid(colon + 1).trimmed();
  }
  return {};
}

QString UsbPrinterDeviceId(const QString& device) {
  const int n = DeviceNumber(device, QStringLiteral("/dev/usb/lp"));
  return n < 0 ? QString() : ReadSystemText(QStringLiteral("/sys/class/usbmisc/lp%1/device/ieee1284_id").arg(n));
}

QString UsbPortPathOf(const QString& device) {
  const int n = DeviceNumber(device, QStringLiteral("/dev/usb/lp"));
  if (n < 0) return {};
  const QString interface =
      QFileInfo(HostPath(QStringLiteral("/sys/class/usbmisc/lp%1/device").arg(n))).canonicalFilePath();
  return interface.isEmpty() ? QString() : QFileInfo(interface).fileName();
}

QString ProductOf(const QString& device) {
  if (const int n = DeviceNumber(device, QStringLiteral("/dev/usb/lp")); n >= 0) {
    const QString model = ModelOfDeviceId(UsbPrinterDeviceId(device));
    return model.isEmpty() ? UsbProduct(QStringLiteral("/sys/class/usbmisc/lp%1").arg(n)) : model;
  }
  // The printer driver takes the parallel ports in order unless told otherwise,
  // so /dev/lpN is the printer on parportN.
  if (const int n = DeviceNumber(device, QStringLiteral("/dev/lp")); n >= 0)
    return ModelOfDeviceId(ReadSystemText(QStringLiteral("/proc/sys/dev/parport/parport%1/autoprobe").arg(n)));
  if (device.startsWith(QStringLiteral("/dev/tty")))
    return UsbProduct(QStringLiteral("/sys/class/tty/") + device.mid(QStringLiteral("/dev/").size()));
  return {};
}

QString ResolvedDevice(const QString& machinePath) {
  const QString target = QFileInfo(HostPath(machinePath)).symLinkTarget();
  const QString resolved = target.isEmpty() ? QString() : MachinePath(QDir::cleanPath(target));
  return resolved.isEmpty() ? machinePath : resolved;
}

}  // namespace platform::device
