#pragma once
// INI files with the profile semantics the program's settings and language files
// rely on: sections and keys match case-insensitively, the first match wins, values
// are trimmed (and lose one pair of enclosing quotes), a missing file or key reads
// as the empty text, and a write changes the one line in place, keeping every other
// line and the file's encoding (UTF-8 with or without BOM, UTF-16LE with BOM, or
// the ANSI code page for legacy files).
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace platform {

struct IniEntry {
  QString section;
  QString key;
  QString value;
};

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& Path() const { return path_; }
  bool Exists() const;

  QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
  int ReadInteger(const QString& section, const QString& key, int def = 0) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSections() const;
  // Key names of a section, in file order, as written (duplicates kept).
  QStringList ReadSection(const QString& section) const;
  // "key=value" lines of a section, values trimmed.
  QStringList ReadSectionValues(const QString& section) const;

  // Writes create the file and its folder when missing; false when the file
  // cannot be written. A write that changes no line leaves the file untouched.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  // The entries in order, with one rewrite of the file.
  bool WriteStrings(const QList<IniEntry>& entries);
  bool WriteInteger(const QString& section, const QString& key, int value);
  bool DeleteKey(const QString& section, const QString& key);
  bool EraseSection(const QString& section);

  // Re-reads the file from disk (reads are served from the last load).
  void Reload();

 private:
  enum class Encoding { Utf8, Utf8Bom, Utf16LeBom, Ansi };
  struct Line {
    QString text;
    // Parsed view of the line: a section header, a key line or neither.
    std::optional<QString> section;
    std::optional<QString> key;
    QString value;
  };

  int FindSection(const QString& section) const;              // header line index or -1
  int FindKey(int sectionLine, const QString& key) const;      // line index or -1
  int SectionEnd(int sectionLine) const;                       // one past the last line
  bool Save() const;
  // Puts the value into the lines; false when the line was already so.
  bool SetLine(const QString& section, const QString& key, const QString& value);
  static Line Parse(const QString& text);

  QString path_;
  Encoding encoding_ = Encoding::Utf8;
  bool exists_ = false;
  QList<Line> lines_;
};

// A read-only view of a file, shared and reused until the file changes on disk
// (size or modification time) or is written through IniWrite. Thread-safe.
std::shared_ptr<const IniFile> CachedIni(const QString& path);

// One-shot helpers: read or write one value, as the profile API does. Reads use
// the cached view, so repeated reads of one file parse it once.
QString IniRead(const QString& path, const QString& section, const QString& key, const QString& def = {});
bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace platform
