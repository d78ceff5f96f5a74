#include "platform/IniFile.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <mutex>

#include "platform/NamedLock.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"

namespace platform {
namespace {

// The lookup form of a section or key name: blanks trimmed, case folded. A
// short ASCII name, as nearly all are, is folded into the object itself
// without an allocation (the language texts are looked up thousands of times
// at start-up).
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

class FoldedName {
 public:
  // From a name's plain ASCII bytes (IniLines::AsciiName), as from its text.
  explicit FoldedName(QByteArrayView ascii) {
    if (ascii.size() > kInline) {
      owned_ = QString::fromLatin1(ascii).toCaseFolded();
      return;
    }
    for (qsizetype i = 0; i < ascii.size(); ++i) inline_[i] = AsciiLower(char16_t(ascii[i]));
    owned_ = QString::fromRawData(reinterpret_cast<const QChar*>(inline_), ascii.size());
  }
  explicit FoldedName(QStringView name) {
    name = name.trimmed();
    const bool shortAscii = name.size() <= kInline && std::all_of(name.begin(), name.end(), [](QChar c) {
                              return c.unicode() < 0x80;
                            });
    if (!shortAscii) {
      owned_ = name.toString().toCaseFolded();
      return;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
      const char16_t c = name[i].unicode();
      inline_[i] = AsciiLower(c);
    }
    owned_ = QString::fromRawData(reinterpret_cast<const QChar*>(inline_), name.size());
  }
  FoldedName(const FoldedName&) = delete;
  FoldedName& operator=(const FoldedName&) = delete;

  // Valid while this object lives.
  const QString& View() const { return owned_; }
  // A copy that owns its text.
  QString Copy() const { return QString(owned_.constData(), owned_.size()); }

 private:
  static constexpr qsizetype kInline = 96;
  char16_t inline_[kInline];
  QString owned_;
};

// The hash of a key line's folded name; a plain ASCII name is folded from its
// bytes, which spares decoding it.
size_t FoldedNameHash(const IniLines& lines, int line) {
  if (const std::optional<QByteArrayView> ascii = lines.AsciiName(line)) return qHash(FoldedName(*ascii).View());
  return qHash(FoldedName(lines.Name(line)).View());
}

// Whether a line's name folds to Folded. A plain ASCII name folds to itself in
// lower case (a wanted character beyond ASCII may fold into ASCII, so the
// comparison is with the wanted name folded).
bool NameOnLineIs(const IniLines& lines, int line, QStringView folded) {
  if (const std::optional<QByteArrayView> ascii = lines.AsciiName(line)) {
    return ascii->size() == folded.size() &&
           std::equal(ascii->begin(), ascii->end(), folded.begin(),
                      [](char c, QChar f) { return AsciiLower(char16_t(c)) == f.unicode(); });
  }
  return FoldedName(lines.Name(line)).View() == folded;
}

bool IsQuote(QChar c) { return c == u'"' || c == u'\''; }

bool EnclosedInQuotes(QStringView value) {
  return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// A value the read would change (blanks trimmed, a pair of quotes stripped)
// goes out in double quotes, which the read strips again.
QString QuotedIfNeeded(const QString& value) {
  const bool changedByRead = value.trimmed().size() != value.size() || EnclosedInQuotes(value);
  return changedByRead ? u'"' + value + u'"' : value;
}

bool HoldsLineBreakOrNul(const QString& text) {
  return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

// What tells one state of a file on disk from another: one stat, no time zone
// conversion (the cache is asked at every read of a language text).
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;  // a file replaced by a rename is another file
  off_t size = -1;
  timespec modified{};

  static FileStamp Of(const QString& path) {
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  }

  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

struct CacheEntry {
  FileStamp stamp;
  std::shared_ptr<const IniFile> file;
};

// The process's cache of parsed files, keyed by path: a cache of what is on
// disk, shared by every reader like the file system's own.
struct ViewCache {
  std::mutex mutex;
  QHash<QString, CacheEntry> entries;
};

ViewCache& Cache() {
  static ViewCache cache;
  return cache;
}

// Drops the cached view of a file this process has just written.
void ForgetCached(const QString& path) {
  std::lock_guard lock(Cache().mutex);
  Cache().entries.remove(path);
}

// Something stands in the file's place that was not read (a file that cannot
// be read, a folder, a pipe): a change would replace it with the change alone,
// so none is made.
bool NotRead(const QString& path, bool read) { return !read && QFileInfo::exists(path); }
constexpr auto kNotRead = "there, but not a regular file that can be read";

// One change of a file at a time, among the program's instances too: a change
// reads the file and then replaces it, and another change in between would be
// lost. The wait is bounded.
class FileChangeLock {
 public:
  explicit FileChangeLock(const QString& path) : lock_(NameFor(path)), held_(lock_, kWaitMs) {}
  bool Held() const { return held_.Owned(); }

 private:
  static constexpr int kWaitMs = 3000;
  static QString NameFor(const QString& path) {
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray digest = QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("IniFile_") + QString::fromLatin1(digest);
  }
  NamedLock lock_;
  NamedLockGuard held_;
};
constexpr auto kChangeBusy = "another change of the file did not end";

}  // namespace

QString FoldedIniName(QStringView name) { return FoldedName(name).Copy(); }

IniFile::IniFile(QString path) : path_(std::move(path)) { Reload(); }

bool IniFile::Exists() const { return exists_; }

QString IniFile::Name(int line) const { return lines_.Name(line); }

QString IniFile::Value(int line) const {
  QString value = lines_.Value(line);
  if (EnclosedInQuotes(value)) {
    value.chop(1);
    value.remove(0, 1);
  }
  return value;
}

void IniFile::AppendLine(const QString& text) { InsertLine(lines_.Count(), text); }

void IniFile::ReplaceLine(int index, const QString& text) {
  lines_.Replace(index, text);
  DropIndex();
}

void IniFile::InsertLine(int index, const QString& text) {
  lines_.Insert(index, text);
  DropIndex();
}

void IniFile::Reload() {
  DropIndex();
  lines_.Clear();
  // Only a regular file is read: a pipe or a device in its place would keep
  // the read waiting, or never let it end. Anything else reads as no file.
  QFile file(path_);
  exists_ = QFileInfo(path_).isFile() && file.open(QIODevice::ReadOnly);
  if (exists_) lines_.Load(file);
}

void IniFile::DropIndex() {
  std::lock_guard lock(indexMutex_);
  index_ = Index{};
}

int IniFile::FindSection(const QString& section) const {
  std::lock_guard lock(indexMutex_);
  if (!index_.sectionsBuilt) {
    for (int i = 0; i < lines_.Count(); ++i)
      if (lines_.KindOf(i) == IniLines::Kind::Section) {
        const FoldedName name(Name(i));
        if (!index_.sections.contains(name.View())) index_.sections.insert(name.Copy(), i);
      }
    index_.sectionsBuilt = true;
  }
  return index_.sections.value(FoldedName(section).View(), -1);
}

int IniFile::SectionEnd(int sectionLine) const {
  int i = sectionLine + 1;
  while (i < lines_.Count() && lines_.KindOf(i) != IniLines::Kind::Section) ++i;
  return i;
}

int IniFile::FindKey(int sectionLine, const QString& key) const {
  if (sectionLine < 0) return -1;
  std::lock_guard lock(indexMutex_);
  auto keys = index_.keys.find(sectionLine);
  if (keys == index_.keys.end()) {
    std::vector<KeySlot> built;
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
      if (lines_.KindOf(i) == IniLines::Kind::Key) built.push_back({FoldedNameHash(lines_, i), i});
    std::sort(built.begin(), built.end());
    built.shrink_to_fit();
    keys = index_.keys.insert(sectionLine, std::move(built));
  }
  const FoldedName wanted(key);
  const size_t hash = qHash(wanted.View());
  // Namesakes share a hash and come in line order, so the first match is the first line of the name.
  for (auto it = std::lower_bound(keys->begin(), keys->end(), KeySlot{hash, -1});
       it != keys->end() && it->hash == hash; ++it)
    if (NameOnLineIs(lines_, it->line, wanted.View())) return it->line;
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const int line = FindKey(FindSection(section), key);
  return line < 0 ? def : Value(line);
}

bool IniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }

bool IniFile::ValueExists(const QString& section, const QString& key) const {
  return FindKey(FindSection(section), key) >= 0;
}

QStringList IniFile::ReadSections() const {
  QStringList names;
  for (int i = 0; i < lines_.Count(); ++i)
    if (lines_.KindOf(i) == IniLines::Kind::Section) names << Name(i);
  return names;
}

QStringList IniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const int start = FindSection(section);
  if (start < 0) return keys;
  const int end = SectionEnd(start);
  for (int i = start + 1; i < end; ++i)
    if (lines_.KindOf(i) == IniLines::Kind::Key) keys << Name(i);
  return keys;
}

QStringList IniFile::ReadSectionValues(const QString& section) const {
  QStringList pairs;
  const int start = FindSection(section);
  if (start < 0) return pairs;
  const int end = SectionEnd(start);
  for (int i = start + 1; i < end; ++i)
    if (lines_.KindOf(i) == IniLines::Kind::Key) pairs << Name(i) + u'=' + Value(i);
  return pairs;
}

QString IniFile::WriteRefusal(const QString& section, const QString& key, const QString& value) {
  const auto quoted = [](const QString& text) { return u'"' + text + u'"'; };
  if (HoldsLineBreakOrNul(section)) return QStringLiteral("section name holds a line break or NUL");
  if (HoldsLineBreakOrNul(key)) return QStringLiteral("key holds a line break or NUL");
  if (HoldsLineBreakOrNul(value))
    return QStringLiteral("value of ") + quoted(key) + QStringLiteral(" holds a line break or NUL");
  const QString sectionName = section.trimmed();
  if (sectionName.isEmpty() || sectionName.contains(u']'))
    return QStringLiteral("section name ") + quoted(section) + QStringLiteral(" is empty or holds \"]\"");
  const QString keyName = key.trimmed();
  if (keyName.isEmpty() || keyName.contains(u'=') || keyName.startsWith(u';') || keyName.startsWith(u'['))
    return QStringLiteral("key ") + quoted(key) +
           QStringLiteral(" is empty, holds \"=\" or starts with \";\" or \"[\"");
  return {};
}

bool IniFile::ReloadForChange(bool locked) {
  if (!locked) return Refuse(QString::fromLatin1(kChangeBusy));
  Reload();  // another writer may have changed the file since it was read
  if (NotRead(path_, exists_)) return Refuse(QString::fromLatin1(kNotRead));  // its lines would be lost
  return true;
}

bool IniFile::Refuse(const QString& why) {
  lastError_ = path_ + QStringLiteral(": ") + why;
  return false;
}

bool IniFile::SetLine(const QString& section, const QString& key, const QString& value) {
  const QString keyName = key.trimmed();
  const QString newText = keyName + u'=' + QuotedIfNeeded(value);
  const int start = FindSection(section);
  if (start < 0) {
    // A new section goes at the end, after a blank line when the file has text.
    if (lines_.Count() > 0 && !lines_.Text(lines_.Count() - 1).trimmed().isEmpty()) AppendLine(QString());
    AppendLine(u'[' + section.trimmed() + u']');
    AppendLine(newText);
    return true;
  }
  const int existing = FindKey(start, keyName);
  if (existing >= 0) {
    if (lines_.Text(existing) == newText) return false;
    ReplaceLine(existing, newText);
    return true;
  }
  // New key: after the last non-blank line of its section.
  int insertAt = SectionEnd(start);
  while (insertAt - 1 > start && lines_.Text(insertAt - 1).trimmed().isEmpty()) --insertAt;
  InsertLine(insertAt, newText);
  return true;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  return WriteStrings({IniEntry{section, key, value}});
}

bool IniFile::WriteStrings(const QList<IniEntry>& entries) {
  lastError_.clear();
  // Nothing is written when any entry is refused: the file changes whole or not at all.
  for (const IniEntry& entry : entries) {
    const QString why = WriteRefusal(entry.section, entry.key, entry.value);
    if (!why.isEmpty()) return Refuse(why);
  }
  const FileChangeLock changing(path_);
  if (!ReloadForChange(changing.Held())) return false;
  if (lines_.FileEncoding() == IniLines::Encoding::Ansi) {
    for (const IniEntry& entry : entries) {
      const QString text = entry.section + entry.key + entry.value;
      if (!AnsiCanHold(text))
        return Refuse(QStringLiteral("the file's code page cannot hold the entry of \"") + entry.key + u'"');
    }
  }
  bool changed = false;
  for (const IniEntry& entry : entries) changed = SetLine(entry.section, entry.key, entry.value) || changed;
  // An unchanged line leaves the file as it is: rewriting it would only cost a
  // disk flush, unless the file is still open to others and must not be.
  return (!changed && !OpenToOthers()) || Save();
}

bool IniFile::OpenToOthers() const {
  if (!ownerOnly_ || !exists_) return false;
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  return (QFile::permissions(path_) & others) != 0;
}

bool IniFile::WriteAnew(const QList<IniEntry>& entries) {
  lastError_.clear();
  for (const IniEntry& entry : entries) {
    const QString why = WriteRefusal(entry.section, entry.key, entry.value);
    if (!why.isEmpty()) return Refuse(why);
  }
  DropIndex();
  lines_.Clear();
  for (const IniEntry& entry : entries) SetLine(entry.section, entry.key, entry.value);
  return Save();
}

bool IniFile::DeleteKey(const QString& section, const QString& key) {
  lastError_.clear();
  const FileChangeLock changing(path_);
  if (!ReloadForChange(changing.Held())) return false;
  const int line = FindKey(FindSection(section), key);
  if (line < 0) return true;
  lines_.Remove(line, 1);
  DropIndex();
  return Save();
}

bool IniFile::EraseSection(const QString& section) {
  lastError_.clear();
  const FileChangeLock changing(path_);
  if (!ReloadForChange(changing.Held())) return false;
  const int start = FindSection(section);
  if (start < 0) return true;
  lines_.Remove(start, SectionEnd(start) - start);
  DropIndex();
  return Save();
}

bool IniFile::Save() {
  // Whatever stands in the file's place and is no file (a folder, a pipe, a device) stays.
  const QFileInfo existing(path_);
  if (existing.exists() && !existing.isFile()) return Refuse(QStringLiteral("not a regular file"));
  const QByteArray raw = lines_.Encoded();
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return Refuse(file.errorString());
  if (ownerOnly_ && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    const QString why = file.errorString();
    file.cancelWriting();
    return Refuse(why);
  }
  file.write(raw);
  const bool ok = CommitFlushed(file);
  ForgetCached(path_);  // a rewrite within the clock's resolution must not leave a stale view
  return ok || Refuse(file.errorString());
}

std::shared_ptr<const IniFile> CachedIni(const QString& path) {
  const FileStamp stamp = FileStamp::Of(path);
  std::lock_guard lock(Cache().mutex);
  CacheEntry& entry = Cache().entries[path];
  if (!entry.file || !(entry.stamp == stamp)) entry = CacheEntry{stamp, std::make_shared<const IniFile>(path)};
  return entry.file;
}

QString IniRead(const QString& path, const QString& section, const QString& key, const QString& def) {
  return CachedIni(path)->ReadString(section, key, def);
}

bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value,
              QString* error) {
  IniFile ini(path);
  const bool ok = ini.WriteString(section, key, value);
  if (error != nullptr) *error = ini.LastError();
  return ok;
}

}  // namespace platform
