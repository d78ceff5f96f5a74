// INI reader and writer: whatever the file holds, a write that is accepted
// reads back as written and leaves every other entry as it was; a write that is
// refused leaves the file byte for byte as it was.
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "platform/IniFile.h"

namespace {

using Entries = QHash<QPair<QString, QString>, QString>;

QPair<QString, QString> EntryKey(const QString& section, const QString& key) {
  return {section.trimmed().toLower(), key.trimmed().toLower()};
}

Entries ReadAll(const platform::IniFile& ini) {
  Entries entries;
  for (const QString& section : ini.ReadSections())
    for (const QString& key : ini.ReadSection(section)) {
      const auto at = EntryKey(section, key);
      if (!entries.contains(at)) entries.insert(at, ini.ReadString(section, key));
    }
  return entries;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> fields = fuzz::Fields(data, size, 4);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.ini"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(fields[0]);
  }
  const QString section = QString::fromUtf8(fields[1]);
  const QString key = QString::fromUtf8(fields[2]);
  const QString value = QString::fromUtf8(fields[3]);

  platform::IniFile ini(path);
  const Entries before = ReadAll(ini);
  const QByteArray bytesBefore = ReadBytes(path);
  if (!ini.WriteString(section, key, value)) {
    FUZZ_CHECK(!ini.LastError().isEmpty());
    FUZZ_CHECK(ReadBytes(path) == bytesBefore);
    return 0;
  }
  const platform::IniFile after(path);
  FUZZ_CHECK(after.ReadString(section, key) == value);
  const Entries now = ReadAll(after);
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (it.key() != EntryKey(section, key)) FUZZ_CHECK(now.value(it.key()) == it.value());
  return 0;
}
