#pragma once
// INI files with the profile semantics the program's settings and language files
// rely on: sections and keys match case-insensitively, the first match wins, values
// are trimmed (and lose one pair of enclosing quotes), a missing file or key reads
// as the empty text, and a write changes the one line in place, keeping every other
// line and the file's encoding (UTF-8 with or without BOM, UTF-16LE with BOM, or
// the ANSI code page for legacy files).
//
// A write never reshapes the file: a section, key or value that could not be
// read back as written (a line break or NUL anywhere, a key that would start a
// comment or a section, a section name holding "]") is refused, and a value
// whose blanks or enclosing quotes a read would strip is written in quotes.
//
// Only a regular file is read or replaced: a folder, a pipe or a device in a
// file's place reads as no file and every write to it is refused, as is a
// change of a file that is there but cannot be read. A change reads the file
// and replaces it under a lock of that file shared by the program's instances.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/IniLines.h"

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
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSections() const;
  // Key names of a section, in file order, as written (duplicates kept).
  QStringList ReadSection(const QString& section) const;
  // "key=value" lines of a section, values trimmed.
  QStringList ReadSectionValues(const QString& section) const;

  // Writes create the file and its folder when missing; false when the file
  // cannot be written or the entry is refused (LastError says which). A write
  // that changes no line leaves the file untouched.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  // The entries in order, with one rewrite of the file.
  bool WriteStrings(const QList<IniEntry>& entries);
  // The file made anew (UTF-8) holding only the entries, in order; what it
  // held before is gone. Nothing changes when an entry is refused.
  bool WriteAnew(const QList<IniEntry>& entries);
  bool DeleteKey(const QString& section, const QString& key);
  bool EraseSection(const QString& section);

  // Re-reads the file from disk (reads are served from the last load).
  void Reload();

  // For files that may hold passwords: every write makes the file readable
  // and writable by its owner alone (0600), whatever mode it had. The mode is
  // set on the replacement before a byte goes into it, and the replacement
  // takes the file's place in one rename, so no other user ever finds the
  // contents readable.
  void SetOwnerOnly(bool ownerOnly) { ownerOnly_ = ownerOnly; }

  // Why the last write failed; empty after a successful one.
  const QString& LastError() const { return lastError_; }
  // Why an entry would not read back as written; empty when it would.
  static QString WriteRefusal(const QString& section, const QString& key, const QString& value);

 private:
  QString Name(int line) const;
  QString Value(int line) const;
  void AppendLine(const QString& text);
  void ReplaceLine(int index, const QString& text);
  void InsertLine(int index, const QString& text);

  int FindSection(const QString& section) const;              // header line index or -1
  int FindKey(int sectionLine, const QString& key) const;      // line index or -1
  int SectionEnd(int sectionLine) const;                       // one past the last line
  bool Save();
  // An owner-only file whose mode still lets others in.
  bool OpenToOthers() const;
  // Puts the value into the lines; false when the line was already so.
  bool SetLine(const QString& section, const QString& key, const QString& value);
  // A change's start, under the file's change lock (Locked: it is held): the
  // file read again; false, refused, when the lock or the file's lines are missing.
  bool ReloadForChange(bool locked);
  bool Refuse(const QString& why);

  // Lookups index the section headers, and a section's keys, on first use, by
  // case-folded name; a change to the lines drops the index. Guarded, because
  // one cached view serves every thread.
  //
  // A key is indexed by the hash of its folded name and its line only: a
  // lookup compares the name on the line again, so the index holds no copy of
  // the names (a language file's section has well over a thousand keys, and
  // its view is kept for the whole run).
  struct KeySlot {
    size_t hash;
    int line;
    friend bool operator<(const KeySlot& a, const KeySlot& b) {
      return a.hash != b.hash ? a.hash < b.hash : a.line < b.line;
    }
  };
  struct Index {
    bool sectionsBuilt = false;
    QHash<QString, int> sections;                 // first header line of each name
    QHash<int, std::vector<KeySlot>> keys;        // per header line: its keys, by hash, then line
  };
  void DropIndex();

  QString path_;
  bool exists_ = false;
  IniLines lines_;
  QString lastError_;
  bool ownerOnly_ = false;
  mutable std::mutex indexMutex_;
  mutable Index index_;
};

// A read-only view of a file, shared and reused until the file changes on disk
// (size, modification time or the file itself, as a rename replaces it) or is
// written through IniWrite. Thread-safe.
std::shared_ptr<const IniFile> CachedIni(const QString& path);

// A section or key name as reads by name compare it: blanks trimmed, case
// folded; a table kept beside a file matches its names the same way.
QString FoldedIniName(QStringView name);

// One-shot helpers: read or write one value, as the profile API does. Reads use
// the cached view, so repeated reads of one file parse it once.
QString IniRead(const QString& path, const QString& section, const QString& key, const QString& def = {});
// False when the file cannot be written or the entry is refused; error (when
// given) receives the reason.
bool IniWrite(const QString& path, const QString& section, const QString& key, const QString& value,
              QString* error = nullptr);

}  // namespace platform
