#include "config_pages/ParameterFile.h"

#include <QFile>
#include <QFileInfo>

#include "config_pages/LangTexts.h"
#include "config_pages/ParamFileKeys.h"
#include "core/SaveFileNames.h"

namespace config {
namespace {

const QString kSection = QString::fromLatin1(kParameterFileSection);
const QString kModelKey = QStringLiteral("_PrintMode");
const QString kUnitKey = QStringLiteral("_Unit");
const QString kModeKey = QStringLiteral("_ProtocolMode");
const QString kDpiKey = QStringLiteral("_Dpi");
const QString kInch = QStringLiteral("inch");
const QString kMm = QStringLiteral("mm");
// A saved file holds some eighty short lines. A file far beyond that is no
// parameter file, and reading it whole would hold the window while it lasts.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
// A line cut short is quoted up to this many characters: binary bytes make
// one line as long as the file.
constexpr qsizetype kQuotedLineChars = 60;

QString Text(const char* key, const char* fallback, const QStringList& args) {
  const QString text = LangFormat(QString::fromLatin1(key), args);
  if (!text.isEmpty()) return text;
  QString out = QString::fromLatin1(fallback);
  for (const QString& arg : args) out = out.arg(arg);
  return out;
}

QString SavedValue(const ParamKey& key, const ControlValues& values) {
  const auto it = values.constFind(key.control);
  if (it != values.constEnd()) return *it;
  return key.index ? QStringLiteral("-1") : QString();
}

}  // namespace

QString BadKeyText(const QString& key, const QString& reason) {
  return Text("ParamFile_BadKey", "The value of %1 %2.", {key, reason});
}

QString CutLineText(const QString& line) {
  const QString quoted =
      line.size() > kQuotedLineChars ? line.left(kQuotedLineChars) + QStringLiteral("...") : line;
  return Text("ParamFile_CutLine", "The line \"%1\" holds no value.", {quoted});
}

QString TooLargeText() {
  return Text("ParamFile_TooLarge", "The file is larger than %1 bytes, more than a parameter file holds.",
              {QString::number(kMaxFileBytes)});
}

QString WithPrtExtension(const QString& path) {
  return core::WithExtension(path, QStringLiteral(".prt"), core::ExtensionRule::Replace);
}

QList<platform::IniEntry> ParameterFileEntries(const ParameterFileData& data, QString* problem) {
  QList<platform::IniEntry> entries;
  const auto add = [&](const QString& key, const QString& value, const QString& why) {
    if (!why.isEmpty() && problem->isEmpty()) *problem = BadKeyText(key, why);
    entries << platform::IniEntry{kSection, key, value};
  };
  problem->clear();
  add(kModelKey, data.model, ParamTextProblem(data.model));
  add(kUnitKey, data.inch ? kInch : kMm, {});
  for (const ParamKey& key : ParameterFileKeys()) {
    const QString value = SavedValue(key, data.values);
    add(key.key, value, ParamValueProblem(key, value));
  }
  if (data.protocolMode > 0) add(kModeKey, QString::number(data.protocolMode), {});
  if (!data.dpi.isEmpty()) add(kDpiKey, data.dpi, ParamTextProblem(data.dpi));
  if (!problem->isEmpty()) entries.clear();
  return entries;
}

bool WriteParameterFile(const QString& path, const ParameterFileData& data, QString* error, bool ownerOnly) {
  const QList<platform::IniEntry> entries = ParameterFileEntries(data, error);
  if (entries.isEmpty()) return false;
  platform::IniFile ini(path);
  ini.SetOwnerOnly(ownerOnly);
  if (ini.WriteAnew(entries)) return true;
  *error = ini.LastError();
  return false;
}

// The first line that is neither blank, a comment, a section header nor a
// key with its value: what is left of a line cut short. Empty when none. The
// lines are read as the INI routines read them, so a file in any encoding they
// take (a byte-order mark, UTF-16) is judged by its text, not its bytes.
QString CutLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  platform::IniLines lines;
  lines.Load(file);
  for (int i = 0; i < lines.Count(); ++i) {
    const QString line = lines.Text(i).trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'[')) continue;
    if (!line.contains(u'=')) return line;
  }
  return {};
}

ParameterFileRead ReadParameterFile(const QString& path, const QString& model) {
  ParameterFileRead read;
  const auto bad = [&](const QString& text) {
    read.outcome = ParameterFileRead::Outcome::Bad;
    read.problem = text;
    read.data = {};
    return read;
  };
  if (const QFileInfo info(path); info.isFile() && info.size() > kMaxFileBytes) return bad(TooLargeText());
  const platform::IniFile ini(path);
  read.data.model = ini.ReadString(kSection, kModelKey);
  if (read.data.model != model) {
    read.outcome = ParameterFileRead::Outcome::OtherModel;
    return read;
  }
  if (const QString cut = CutLine(path); !cut.isEmpty()) return bad(CutLineText(cut));
  const QString unit = ini.ReadString(kSection, kUnitKey);
  if (const QString why = ParamTextProblem(unit); !why.isEmpty()) return bad(BadKeyText(kUnitKey, why));
  if (ini.ValueExists(kSection, kUnitKey)) read.unit = unit != kMm;
  for (const ParamKey& key : ParameterFileKeys()) {
    QString value = ini.ReadString(kSection, key.key);
    if (EmptyIndexMeansFirst(key) && value.isEmpty()) value = QStringLiteral("0");
    // A key the file lacks empties its edit and leaves its choice as it is.
    else if (!ini.ValueExists(kSection, key.key) && key.index) continue;
    if (const QString why = ParamValueProblem(key, value); !why.isEmpty()) return bad(BadKeyText(key.key, why));
    read.data.values.insert(key.control, value);
  }
  read.data.protocolMode = ini.ReadString(kSection, kModeKey).toInt();
  read.data.dpi = ini.ReadString(kSection, kDpiKey);
  read.outcome = ParameterFileRead::Outcome::Loaded;
  return read;
}

QList<SetupDependentChoice> SetupDependentChoices() {
  return {{QStringLiteral("cmbZPrintMode"), QStringLiteral("lblZPrintMode"), true},
          {QStringLiteral("cmbPrintSpeed"), QStringLiteral("lblSpeed"), false}};
}

}  // namespace config
