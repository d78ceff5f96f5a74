// The settings files of TQeltVar: the user settings (PrtConfig_SysPm.ini), the
// start-up records (PrtInfo.ini), the per-printer option files and Number.ini.
// Every operation opens its file, does one thing and closes it again; within the
// process one operation runs at a time.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include "core/TextEdits.h"
#include "core/TextLists.h"
#include "models/editions/Edition.h"
#include "models/mdlQeltVar.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace {

// Where the firmware-version service answers; the value in the settings file is
// written for reference only and never used.
constexpr auto kFwServiceUrl = "http://firmware.norvo-utility.invalid/portal/Norvo/getList";
// The padded name is part of the stored option keys, so another length would leave the options
// already saved out of reach.
constexpr int kPaddedModelLength = 60;
constexpr int kDefaultOtaDelayMs = 6000;

// Makes an empty file, with its folders, when there is none. The existence test comes first
// because opening with WriteOnly would truncate a file that has content. Failure is not reported;
// callers that care test for the file afterwards.
void EnsureFile(const QString& path) {
  if (QFileInfo::exists(path)) return;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.close();
}

// A model name as one folder name: it cannot name another folder or leave UcByPrt.
QString SafeFolderName(const QString& model) {
  // Slashes, backslashes and control characters each become one underscore, so "A/B" turns into
  // "A_B".
  static const QRegularExpression unsafe(QStringLiteral("[/\\\\\\x00-\\x1f]"));
  QString safe = model;
  safe.replace(unsafe, QStringLiteral("_"));
  // These two names contain nothing the pattern replaces, so they are caught separately and become
  // "_" and "__".
  if (safe == QLatin1String(".") || safe == QLatin1String("..")) safe.fill(u'_');
  return safe;
}

// A model name inside an INI key: no '=' or line break to split the line, no
// leading '[' or ';' to turn it into a header or a comment.
QString SafeKeyPart(const QString& model) {
  static const QRegularExpression unsafe(QStringLiteral("[=\\r\\n\\x00]"));
  QString safe = model;
  safe.replace(unsafe, QStringLiteral("_"));
  const QString trimmed = safe.trimmed();
  // The test looks past leading blanks, but the replacement is made in the untrimmed text: " [X]"
  // becomes " _X]". Calling front() is valid because startsWith has already shown that the text is
  // not empty.
  if (trimmed.startsWith(u'[') || trimmed.startsWith(u';')) safe[safe.indexOf(trimmed.front())] = u'_';
  return safe;
}

}  // namespace

QString TQeltVar::SettingsDir() const {
  // The plain edition has no folder of its own; its settings stay per user too.
  if (edition_ != nullptr && !edition_->UserDataDir.isEmpty()) return edition_->UserDataDir;
  // The slash is added so that both branches give a folder to which a name can be appended
  // directly.
  return QFileInfo(ConfigFile(QStringLiteral("PrtConfig_SysPm.ini"))).path() + u'/';
}

void TQeltVar::EnsureSysPmFile() {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(SysPmFile);
}

void TQeltVar::EnsurePrtInfoFile() {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(PrtInfoFile);
}

void TQeltVar::EnsureUserCfgFile() {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(UserCfgFile);
}

// Adds the missing keys to the user settings and then loads the section into sysPmValues_. Keys
// already present keep their values, so a repeated call changes nothing in a complete file.
void TQeltVar::InitSysPmDefaults() {
  QMutexLocker lock(&settingsMutex_);
  platform::IniFile ini(SysPmFile);
  // The file is not made here; EnsureSysPmFile has to run first, otherwise the values in memory
  // stay as they were.
  if (!ini.Exists()) return;
  TSysPmValues values{QString(), QString::fromLatin1(kFwServiceUrl), QStringLiteral("0"), QStringLiteral("0")};
  // Section and key names match regardless of case, as the INI files do.
  const QStringList present = ini.SectionExists(SysPmSection) ? ini.ReadSection(SysPmSection) : QStringList();
  const std::pair<QString, QString> defaults[] = {{LastSelPrtNameKey, values.LastSelPrtName},
                                                  {FwServiceUrlKey, values.FwServiceUrl},
                                                  {CheckFwVerWhenRunKey, values.CheckPrtFwVerWhenRun},
                                                  {CheckFwVerWhenSelPrtKey, values.CheckPrtFwVerWhenSelPrt}};
  for (const auto& [key, value] : defaults)
    if (!present.contains(key, Qt::CaseInsensitive)) ini.WriteString(SysPmSection, key, value);
  // Read back after the defaults are written, so a stored value wins over a default. FwServiceUrl
  // is left out and keeps the built-in address whatever the file says.
  values.LastSelPrtName = ini.ReadString(SysPmSection, LastSelPrtNameKey);
  values.CheckPrtFwVerWhenRun = ini.ReadString(SysPmSection, CheckFwVerWhenRunKey);
  values.CheckPrtFwVerWhenSelPrt = ini.ReadString(SysPmSection, CheckFwVerWhenSelPrtKey);
  sysPmValues_ = values;
}

// Returns a copy made under the lock, so the caller can read it without holding anything.
TSysPmValues TQeltVar::SysPmValues() const {
  QMutexLocker lock(&settingsMutex_);
  return sysPmValues_;
}

// Changes the values in memory only; WriteSysPm is what stores a setting in the file.
void TQeltVar::SetSysPmValues(const TSysPmValues& values) {
  QMutexLocker lock(&settingsMutex_);
  sysPmValues_ = values;
}

// Even a read creates the file when it is missing; the answer then comes from an empty file.
QString TQeltVar::ReadSysPm(const QString& section, const QString& key) {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(SysPmFile);
  return platform::IniRead(SysPmFile, section, key);
}

bool TQeltVar::WriteSysPm(const QString& section, const QString& key, const QString& value) {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(SysPmFile);
  return platform::IniWrite(SysPmFile, section, key, value);
}

QString TQeltVar::ReadPrtInfo(const QString& section, const QString& key) {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(PrtInfoFile);
  return platform::IniRead(PrtInfoFile, section, key);
}

bool TQeltVar::WritePrtInfo(const QString& section, const QString& key, const QString& value) {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(PrtInfoFile);
  return platform::IniWrite(PrtInfoFile, section, key, value);
}

// Writes the whole batch under one hold of the lock, so no other settings operation of this object
// runs between two entries.
bool TQeltVar::WritePrtInfoEntries(const QList<platform::IniEntry>& entries) {
  QMutexLocker lock(&settingsMutex_);
  EnsureFile(PrtInfoFile);
  return platform::IniFile(PrtInfoFile).WriteStrings(entries);
}

// The model name is cleaned before the suffix is added: "A=1" gives "A_1_LastPrt". Reader and
// writer must both take the key from here, or they will miss each other's entry.
QString TQeltVar::LastPrtKey(const QString& model) { return SafeKeyPart(model) + QStringLiteral("_LastPrt"); }

QString TQeltVar::LastPortTypeIdKey(const QString& model) {
  return SafeKeyPart(model) + QStringLiteral("_LastPortTypeId");
}

QString TQeltVar::LastPrtPortKey(const QString& model) { return SafeKeyPart(model) + QStringLiteral("_LastPrtPort"); }

// Answers the option folder of the selected printer, with a trailing slash, and makes it on the
// way. For model M the result is the settings folder plus "UcByPrt/M/".
QString TQeltVar::GetUserCfgDir() {
  QMutexLocker lock(&settingsMutex_);
  const QString base = SettingsDir();
  // mkdir below makes one level at a time, so the settings folder must already exist; when it does
  // not, the answer is empty.
  if (!QFileInfo(base).isDir()) return {};
  const QString byPrinter = base + QStringLiteral("UcByPrt/");
  const QString model = SafeFolderName(GetPrtName());
  QDir().mkdir(byPrinter);
  // With no printer selected the options go straight into UcByPrt.
  if (model.isEmpty()) return byPrinter;
  QDir().mkdir(byPrinter + model);
  return byPrinter + model + u'/';
}

QString TQeltVar::GetUserCfgFile(const QString& tag) {
  // GetUserCfgDir takes settingsMutex_ again while it is held here, and the read and write
  // functions below hold it a level further out, so the mutex has to be recursive.
  QMutexLocker lock(&settingsMutex_);
  const QString path =
      GetUserCfgDir() + QStringLiteral("Uc__") + GetUserCfgFormName() + QStringLiteral("__") + SafeFolderName(tag) +
      QStringLiteral(".ini");
  EnsureFile(path);
  return path;
}

// Joins the parts into one key: padded model P, form F and value name V give "(P){FTN999} - (F) -
// V". The blanks and brackets belong to the key, so a change in them cuts off the values already
// stored.
QString TQeltVar::BuildUserCfgKey(const QString& paddedModel, const QString& valueName, const QString& formName) {
  return u'(' + paddedModel + QStringLiteral("){FTN999} - (") + formName + QStringLiteral(") - ") + valueName;
}

// The name is cleaned before padding. SafeKeyPart swaps characters one for one, so it does not
// alter the length that the padding starts from.
QString TQeltVar::PaddedModelForKey(const QString& model) {
  return core::PadRightTo(SafeKeyPart(model), kPaddedModelLength, QStringLiteral("_"));
}

QString TQeltVar::GetUserCfgKey(const QString& valueName, const QString& formName) const {
  return BuildUserCfgKey(PaddedModelForKey(GetPrtName()), valueName, formName);
}

QString TQeltVar::ReadUserCfgValue(const QString& name, const QString& tag) {
  QMutexLocker lock(&settingsMutex_);
  const QString path = GetUserCfgFile(tag);
  // GetUserCfgFile tries to create the file but does not say whether it could; this test catches
  // the failure and answers an empty text.
  if (!QFileInfo::exists(path)) return {};
  const QString key = GetUserCfgKey(name + QStringLiteral("_CfgValue"), GetUserCfgFormName());
  return platform::IniRead(path, GetUserCfgSection(), key);
}

// Builds path, section and key in the same way as ReadUserCfgValue, including the "_CfgValue"
// suffix, so what is written here is found there. Answers false when the option file could not be
// made.
bool TQeltVar::WriteUserCfgValue(const QString& name, const QString& value, const QString& tag) {
  QMutexLocker lock(&settingsMutex_);
  const QString path = GetUserCfgFile(tag);
  if (!QFileInfo::exists(path)) return false;
  const QString key = GetUserCfgKey(name + QStringLiteral("_CfgValue"), GetUserCfgFormName());
  return platform::IniWrite(path, GetUserCfgSection(), key, value);
}

// The stored override counts only in debug mode. "2500" gives 2500 and "0" gives 0, while a
// missing or non-numeric entry gives the default of 6000.
int TQeltVar::OtaDelayMs(bool debugMode) {
  if (!debugMode) return kDefaultOtaDelayMs;
  bool ok = false;
  const int value = ReadPrtInfo(DevOverrideSection, OtaDelayKey).toInt(&ok);
  return ok ? value : kDefaultOtaDelayMs;
}

// Pairs the two comma lists of Number.ini by position: codes "A,B" with names "x,y" give "A=x" and
// "B=y".
QStringList TQeltVar::ReadNumberCodeLines() const {
  const QString path = ProgramFile(QStringLiteral("Number.ini"));
  const QString codes = platform::IniRead(path, QStringLiteral("Number"), QStringLiteral("NumberCode"));
  const QString names = platform::IniRead(path, QStringLiteral("Number"), QStringLiteral("NumberName"));
  if (codes.isEmpty() || names.isEmpty()) return {};
  const QStringList codeList = core::SplitString(codes, QStringLiteral(","));
  const QStringList nameList = core::SplitString(names, QStringLiteral(","));
  // Lists of different length cannot be paired reliably, so the result is empty rather than partly
  // filled.
  if (codeList.size() != nameList.size()) return {};
  QStringList lines;
  for (qsizetype i = 0; i < codeList.size(); ++i) {
    // "#0#0#0#0" stands for four characters of code 0.
    const QString code = codeList[i] == QLatin1String("#0#0#0#0") ? QString(4, QChar(0)) : codeList[i];
    // A line made from the special code begins with four null characters, so it must be handled by
    // its length and not as a null-terminated string.
    lines << code + u'=' + nameList[i];
  }
  return lines;
}
