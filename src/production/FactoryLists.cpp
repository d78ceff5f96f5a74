/*
 * Stores the factory lists in files and edits them. Printer names are one comma-joined INI value
 * per manufacturer; the other lists hold one entry per line in the ANSI code page. Every change
 * rewrites the whole list through WriteFactoryList, which checks the entries before it touches the
 * file. FactoryListEditing keeps a copy in memory and replaces it only after a successful write.
 */
#include "FactoryLists.h"

#include <QFile>
#include <QSaveFile>

#include "UserFiles.h"
#include "platform/IniFile.h"
#include "platform/SaveFile.h"
#include "platform/TextCodec.h"

namespace production {
namespace {

struct ListRow {
  FactoryList list;
  const char* titleKey;
  const char* file;
};

constexpr ListRow kLists[] = {
    {FactoryList::Manufacturers, "lblFactoryName", "Manufacturer.txt"},
    {FactoryList::PrinterNames, "lblPrinterName", "PrinterList.ini"},
    {FactoryList::ModelNames, "lblModelName", "PrinterList_ZHeadClose.txt"},
    {FactoryList::HeadMakers, "lblHeadFilmManuFacturerName", "HeadFactory.txt"},
    {FactoryList::ScreenNames, "lblScreenName", "ScreenName.txt"},
    {FactoryList::LogoNames, "lblLCDName", "LCDName.txt"},
    {FactoryList::HeadModels, "lblHeadModel", "HeadModel.txt"},
    {FactoryList::AssetNumbers, "lblAssetNumber", "AssetNumber.txt"},
    {FactoryList::DeviceNames, "lblDeviceName", "DeviceName.txt"},
};

const ListRow& Row(FactoryList list) {
  for (const ListRow& row : kLists)
    if (row.list == list) return row;
  // A list without a row in kLists falls back to Manufacturers and would share its file, so a new
  // FactoryList value needs its own row.
  return kLists[0];
}

const QString kListCrLf = QStringLiteral("\r\n");

}  // namespace

const char* FactoryListTitleKey(FactoryList list) { return Row(list).titleKey; }
QString FactoryListFileName(FactoryList list) { return QString::fromLatin1(Row(list).file); }
QString FactoryListPath(FactoryList list) { return SeededUserFile(FactoryListFileName(list)); }

// Manufacturer matters for PrinterNames only. A line file that cannot be opened gives an empty
// list, just as an empty file does.
QStringList ReadFactoryList(FactoryList list, const QString& manufacturer) {
  const QString path = FactoryListPath(list);
  if (list == FactoryList::PrinterNames) {
    const QString value = platform::IniFile(path).ReadString(manufacturer, kPrinterListKey);
    // Splitting an empty string would give one empty entry, hence the check. Empty parts inside
    // are kept: "A,,B" gives three entries.
    return value.isEmpty() ? QStringList() : value.split(u',');
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = platform::FromAnsi(file.readAll());
  if (text.isEmpty()) return {};
  QStringList lines = text.split(u'\n');
  // A line break after the last entry ends that entry; it starts no empty one.
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  // The split at LF leaves the CR behind: "A\r\nB\r\n" has become "A\r" and "B\r" here and ends as
  // "A" and "B". Files with bare LF read the same.
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  return lines;
}

bool WriteFactoryList(FactoryList list, const QStringList& entries, const QString& manufacturer, QString* error) {
  const QString path = FactoryListPath(list);
  if (list == FactoryList::PrinterNames) {
    // The names are one line separated by commas: a name holding one would
    // come back as two.
    for (const QString& entry : entries) {
      if (entry.contains(u',')) {
        if (error) *error = QStringLiteral("a printer name cannot hold a comma: \"%1\"").arg(entry);
        return false;
      }
    }
    platform::IniFile ini(path);
    const bool ok = ini.WriteString(manufacturer, kPrinterListKey, entries.join(u','));
    if (error) *error = ini.LastError();
    return ok;
  }
  // The line files are in the ANSI code page: an entry it cannot hold would
  // come back as question marks, and one holding a line break as two entries.
  for (const QString& entry : entries) {
    if (entry.contains(u'\r') || entry.contains(u'\n')) {
      // simplified() turns the line break into a space, which keeps the message on one line.
      if (error) *error = QStringLiteral("an entry cannot hold a line break: \"%1\"").arg(entry.simplified());
      return false;
    }
    if (!platform::AnsiCanHold(entry)) {
      if (error) *error = QStringLiteral("the list's code page cannot hold \"%1\"").arg(entry);
      return false;
    }
  }
  QSaveFile file(path);
  // The commit is reached only after a good open and write; without it QSaveFile leaves the old
  // file in place. A write of 0 bytes counts as success, so a list can be emptied.
  const bool ok = file.open(QIODevice::WriteOnly) && file.write(platform::ToAnsi(entries.join(kListCrLf))) >= 0 &&
                  platform::CommitFlushed(file);
  if (error) *error = ok ? QString() : file.errorString();
  return ok;
}

bool AppendToFactoryList(FactoryList list, const QString& line, QString* error) {
  QStringList lines = ReadFactoryList(list);
  for (const QString& existing : lines)
    if (existing.compare(line, Qt::CaseInsensitive) == 0) return true;
  return WriteFactoryList(list, lines << line, {}, error);
}

QStringList FullRuleItems(const QStringList& lines) { return lines; }

// Nothing means there were no lines at all; a single blank line gives an empty list instead. Only
// the first line is tested, so later blanks stay.
std::optional<QStringList> SkipRuleItems(const QStringList& lines) {
  if (lines.isEmpty()) return std::nullopt;
  return lines.front().trimmed().isEmpty() ? lines.mid(1) : lines;
}

// Drops empty lines wherever they stand, but keeps a line of spaces, as nothing is trimmed.
QStringList ModelNameItems(const QStringList& lines) {
  QStringList items;
  for (const QString& line : lines)
    if (!line.isEmpty()) items << line;
  return items;
}

// The read uses the members because the manufacturer parameter has been moved from; list_ and
// manufacturer_ must therefore be declared before entries_.
FactoryListEditing::FactoryListEditing(FactoryList list, QString manufacturer)
    : list_(list), manufacturer_(std::move(manufacturer)), entries_(ReadFactoryList(list_, manufacturer_)) {
  if (!entries_.isEmpty() && entries_.front().trimmed().isEmpty()) entries_.removeFirst();
}

QStringList FactoryListEditing::Shown() const { return entries_; }

// The list as the file now holds it: a refused write leaves the one before.
FactoryListEditing::Result FactoryListEditing::Write(const QStringList& entries) {
  if (!WriteFactoryList(list_, entries, manufacturer_, &error_)) return Result::WriteFailed;
  entries_ = entries;
  return Result::Written;
}

FactoryListEditing::Result FactoryListEditing::Add(const QString& text) {
  const QString entry = text.trimmed();
  if (entry.isEmpty()) return Result::Unchanged;
  // The comparison is case-sensitive, unlike AppendToFactoryList: "abc" can join "ABC", while "
  // ABC " is trimmed first and is a duplicate.
  if (entries_.contains(entry)) return Result::Duplicate;
  return Write(entries_ + QStringList{entry});
}

FactoryListEditing::Result FactoryListEditing::Remove(const QString& entry) {
  // Works on a copy so that a failed write leaves entries_ matching the file; removeOne takes out
  // the first exact match only.
  QStringList entries = entries_;
  if (!entries.removeOne(entry)) return Result::Unchanged;
  return Write(entries);
}

FactoryListEditing::Result FactoryListEditing::RemoveAll() {
  if (entries_.isEmpty()) return Result::Unchanged;
  return Write({});
}

}  // namespace production
