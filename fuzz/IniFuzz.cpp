// INI reader and writer: whatever the file holds, a write that is accepted
// reads back as written and leaves every other entry as it was; a write that is
// refused leaves the file byte for byte as it was. The whole input, as a file,
// reads in pieces of any size as the lines of its text decoded at once.
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "platform/IniFile.h"
#include "platform/IniLines.h"
#include "platform/TextCodec.h"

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

// The lines of a file: its whole text decoded at once (UTF-16LE or UTF-8
// after their BOM, else UTF-8 or, failing that, the ANSI code page), split at
// line feeds, a carriage return before each dropped.
QStringList WholeTextLines(const QByteArray& raw) {
  QString text;
  if (raw.startsWith("\xFF\xFE")) {
    text = QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(raw).sliced(2, (raw.size() - 2) & ~qsizetype(1)));
  } else if (raw.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(QByteArrayView(raw).sliced(3));
  } else {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(raw);
    if (utf8.hasError()) text = platform::FromAnsi(raw);
  }
  QStringList lines = text.split(u'\n');
  if (lines.last().isEmpty()) lines.removeLast();  // after the last line feed, or no text
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

void CheckReadInPieces(const QTemporaryDir& dir, const QByteArray& raw, qsizetype smallPiece) {
  const QString path = dir.filePath(QStringLiteral("whole.ini"));
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(raw);
  out.close();
  const QStringList expected = WholeTextLines(raw);
  QByteArray encoded;
  for (const qsizetype pieceBytes : {smallPiece, platform::IniLines::kReadPieceBytes}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    platform::IniLines lines;
    lines.Load(file, pieceBytes);
    FUZZ_CHECK(lines.Count() == expected.size());
    for (int i = 0; i < lines.Count(); ++i) {
      const platform::IniLines::Parsed parsed = platform::IniLines::Parse(expected[i]);
      FUZZ_CHECK(lines.Text(i) == expected[i]);
      FUZZ_CHECK(lines.KindOf(i) == parsed.kind);
      FUZZ_CHECK(lines.Name(i) == parsed.name);
      FUZZ_CHECK(lines.Value(i) == parsed.value);
    }
    if (pieceBytes != smallPiece) FUZZ_CHECK(lines.Encoded() == encoded);
    encoded = lines.Encoded();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QList<QByteArray> fields = fuzz::Fields(data, size, 4);
  QTemporaryDir dir;
  const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckReadInPieces(dir, raw, 1 + (size > 0 ? data[0] % 7 : 0));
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
