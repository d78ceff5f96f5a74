#pragma once
// The factory identity's value lists: plain files the production technician
// keeps, one value per line (the system ANSI code page, CR LF between entries
// and none after the last), and the printer names of each manufacturer as the
// comma-separated "PL" value of its section in PrinterList.ini. They live in
// the user's data folder, seeded from shipped copies of the same name.
#include <QString>
#include <QStringList>
#include <optional>

namespace production {

enum class FactoryList {
  Manufacturers,
  PrinterNames,  // of one manufacturer
  ModelNames,
  HeadMakers,
  ScreenNames,
  LogoNames,
  HeadModels,
  AssetNumbers,
  DeviceNames,
};

// The language key of the list's title and its file name.
const char* FactoryListTitleKey(FactoryList list);
QString FactoryListFileName(FactoryList list);
QString FactoryListPath(FactoryList list);

inline const QString kPrinterListKey = QStringLiteral("PL");

// Missing files, sections and keys read as empty lists.
QStringList ReadFactoryList(FactoryList list, const QString& manufacturer = {});
// The whole list written back; false with the reason when the file cannot be written.
bool WriteFactoryList(FactoryList list, const QStringList& entries, const QString& manufacturer = {},
                      QString* error = nullptr);

// Adds Line at the end of a line file unless it holds it already (ignoring
// case); false with the reason when the file cannot be written.
bool AppendToFactoryList(FactoryList list, const QString& line, QString* error = nullptr);

// What a combo shows of a line file: every line (full rule), or, by the skip
// rule, the lines after a first one that is blank; nullopt keeps the combo as
// it is (the skip rule with an empty file).
QStringList FullRuleItems(const QStringList& lines);
std::optional<QStringList> SkipRuleItems(const QStringList& lines);
// The model names: the lines that are not empty.
QStringList ModelNameItems(const QStringList& lines);

// The list editor's rules on one list.
class FactoryListEditing {
 public:
  FactoryListEditing(FactoryList list, QString manufacturer);

  enum class Result { Unchanged, Duplicate, Written, WriteFailed };
  // The entries the editor shows: a first entry that is blank is skipped.
  QStringList Shown() const;
  // Trimmed; a blank text changes nothing; an exact duplicate is refused.
  Result Add(const QString& text);
  Result Remove(const QString& entry);
  Result RemoveAll();
  const QString& LastError() const { return error_; }

 private:
  Result Write(const QStringList& entries);

  FactoryList list_;
  QString manufacturer_;
  QStringList entries_;
  QString error_;
};

}  // namespace production
