#include "platform/device/UsbListing.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace platform::device {
namespace {

constexpr qint64 kMaxDeviceIdBytes = 1024;

QString ReadDeviceId(const QString& classDir, const QString& name) {
  QFile file(classDir + u'/' + name + QStringLiteral("/device/ieee1284_id"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.read(kMaxDeviceIdBytes)).trimmed();
}

}  // namespace

QList<UsbPrinterEntry> ListUsbPrinters(const QString& devDir, const QString& classDir) {
  static const QRegularExpression lpName(QStringLiteral("^lp([0-9]{1,3})$"));
  QList<std::pair<int, UsbPrinterEntry>> found;
  const QStringList names = QDir(devDir).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const auto match = lpName.match(name);
    if (!match.hasMatch()) continue;
    UsbPrinterEntry entry{devDir + u'/' + name, name, ReadDeviceId(classDir, name)};
    found.append({match.captured(1).toInt(), entry});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<UsbPrinterEntry> entries;
  for (const auto& item : found) entries.append(item.second);
  return entries;
}

}  // namespace platform::device
