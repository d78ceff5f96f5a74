#include "platform/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <mutex>

#include "platform/TextCodec.h"

namespace platform {
namespace {

bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString StripQuotes(const QString& value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == u'"' || first == u'\'') && value.back() == first) return value.mid(1, value.size() - 2);
  }
  return value;
}

bool IsValidUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

}  // namespace

namespace {

struct CacheEntry {
  QDateTime modified;
  qint64 size = -1;
  bool existed = false;
  std::shared_ptr<const IniFile> file;
};

std::mutex g_cacheMutex;
QHash<QString, CacheEntry>& Cache() {
  static QHash<QString, CacheEntry> cache;
  return cache;
}

// Drops the cached view of a file this process has just written.
void ForgetCached(const QString& path) {
  std::lock_guard lock(g_cacheMutex);
  Cache().remove(path);
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) { Reload(); }

bool IniFile::Exists() const { return exists_; }

IniFile::Line IniFile::Parse(const QString& text) {
  Line line{text, std::nullopt, std::nullopt, {}};
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith(u';')) return line;
  if (trimmed.startsWith(u'[')) {
    const qsizetype close = trimmed.indexOf(u']');
    if (close > 0) {
      line.section = trimmed.mid(1, close - 1).trimmed();
      return line;
    }
  }
  const qsizetype eq = trimmed.indexOf(u'=');
  if (eq > 0) {
    line.key = trimmed.left(eq).trimmed();
    line.value = StripQuotes(trimmed.mid(eq + 1).trimmed());
  }
  return line;
}

void IniFile::Reload() {
  lines_.clear();
  QFile file(path_);
  exists_ = file.open(QIODevice::ReadOnly);
  if (!exists_) {
    encoding_ = Encoding::Utf8;
    return;
  }
  const QByteArray raw = file.readAll();
  QString text;
  if (raw.startsWith("\xFF\xFE")) {
    encoding_ = Encoding::Utf16LeBom;
    text = QStringDecoder(QStringDecoder::Utf16LE).decode(raw.mid(2));
  } else if (raw.startsWith("\xEF\xBB\xBF")) {
    encoding_ = Encoding::Utf8Bom;
    text = QString::fromUtf8(raw.mid(3));
  } else if (IsValidUtf8(raw)) {
    encoding_ = Encoding::Utf8;
    text = QString::fromUtf8(raw);
  } else {
    encoding_ = Encoding::Ansi;
    text = FromAnsi(raw);
  }
  QStringList rawLines = text.split(u'\n');
  if (!rawLines.isEmpty() && rawLines.back().isEmpty()) rawLines.removeLast();
  lines_.reserve(rawLines.size());
  for (QString& l : rawLines) {
    if (l.endsWith(u'\r')) l.chop(1);
    lines_.push_back(Parse(l));
  }
}

int IniFile::FindSection(const QString& section) const {
  const QString wanted = section.trimmed();
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].section && SameName(*lines_[i].section, wanted)) return i;
  return -1;
}

int IniFile::SectionEnd(int sectionLine) const {
  int i = sectionLine + 1;
  while (i < lines_.size() && !lines_[i].section) ++i;
  return i;
}

int IniFile::FindKey(int sectionLine, const QString& key) const {
  if (sectionLine < 0) return -1;
  const QString wanted = key.trimmed();
  const int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (lines_[i].key && SameName(*lines_[i].key, wanted)) return i;
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const int line = FindKey(FindSection(section), key);
  return line < 0 ? def : lines_[line].value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString text = ReadString(section, key);
  bool ok = false;
  const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                : text.toInt(&ok);
  return ok ? value : def;
}

bool IniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  return FindKey(FindSection(section), key) >= 0;
}

QStringList IniFile::ReadSections() const {
  QStringList names;
  for (const Line& l : lines_)
    if (l.section) names << *l.section;
  return names;
}

QStringList IniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const int start = FindSection(section);
  if (start < 0) return keys;
  const int end = SectionEnd(start);
  for (int i = start + 1; i < end; ++i)
    if (lines_[i].key) keys << *lines_[i].key;
  return keys;
}

QStringList IniFile::ReadSectionValues(const QString& section) const {
  QStringList pairs;
  const int start = FindSection(section);
  if (start < 0) return pairs;
  const int end = SectionEnd(start);
  for (int i = start + 1; i < end; ++i)
    if (lines_[i].key) pairs << *lines_[i].key + u'=' + lines_[i].value;
  return pairs;
}

bool IniFile::SetLine(const QString& section, const QString& key, const QString& value) {
  const QString keyName = key.trimmed();
  const Line newLine = Parse(keyName + u'=' + value);
  int start = FindSection(section);
  if (start < 0) {
    // A new section goes at the end, after a blank line when the file has text.
    if (!lines_.isEmpty() && !lines_.back().text.trimmed().isEmpty()) lines_.push_back(Parse(QString()));
    lines_.push_back(Parse(u'[' + section.trimmed() + u']'));
    lines_.push_back(newLine);
    return true;
  }
  const int existing = FindKey(start, keyName);
  if (existing >= 0) {
    if (lines_[existing].text == newLine.text) return false;
    lines_[existing] = newLine;
    return true;
  }
  // New key: after the last non-blank line of its section.
  int insertAt = SectionEnd(start);
  while (insertAt - 1 > start && lines_[insertAt - 1].text.trimmed().isEmpty()) --insertAt;
  lines_.insert(insertAt, newLine);
  return true;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  Reload();  // another writer may have changed the file since it was read
  // An unchanged line leaves the file as it is: rewriting it would only cost a disk flush.
  return !SetLine(section, key, value) || Save();
}

bool IniFile::WriteStrings(const QList<IniEntry>& entries) {
  Reload();
  bool changed = false;
  for (const IniEntry& entry : entries) changed = SetLine(entry.section, entry.key, entry.value) || changed;
  return !changed || Save();
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  return WriteString(section, key, QString::number(value));
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
  Reload();
  const int line = FindKey(FindSection(section), key);
  if (line < 0) return true;
  lines_.removeAt(line);
  return Save();
}

bool IniFile::EraseSection(const QString& section) {
  Reload();
  const int start = FindSection(section);
  if (start < 0) return true;
  lines_.remove(start, SectionEnd(start) - start);
  return Save();
}

bool IniFile::Save() const {
  QString text;
  for (const Line& l : lines_) text += l.text + QLatin1String("\r\n");
  QByteArray raw;
  switch (encoding_) {
    case Encoding::Utf16LeBom: {
      raw = "\xFF\xFE";
      raw += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
      break;
    }
    case Encoding::Utf8Bom: raw = "\xEF\xBB\xBF" + text.toUtf8(); break;
    case Encoding::Utf8: raw = text.toUtf8(); break;
    case Encoding::Ansi: raw = ToAnsi(text); break;
  }
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(raw);
  const bool ok = file.commit();
  ForgetCached(path_);  // a rewrite within the clock's resolution must not leave a stale view
  return ok;
}


std::shared_ptr<const IniFile> CachedIni(const QString& path) {
  const QFileInfo info(path);
  const bool exists = info.exists();
  const QDateTime modified = exists ? info.lastModified() : QDateTime();
  const qint64 size = exists ? info.size() : -1;
  std::lock_guard lock(g_cacheMutex);
  CacheEntry& entry = Cache()[path];
  if (!entry.file || entry.existed != exists || entry.modified != modified || entry.size != size) {
    entry = CacheEntry{modified, size, exists, std::make_shared<const IniFile>(path)};
  }
  return entry.file;
}

QString IniRead(const QString& path, const QString& section, const QString& key, const QString& def) {
  return CachedIni(path)->ReadString(section, key, def);
}

bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value) {
  IniFile ini(path);
  return ini.WriteString(section, key, value);
}

}  // namespace platform
