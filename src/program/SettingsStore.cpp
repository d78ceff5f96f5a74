/*
 * Keeps the program's settings in INI files, with a cached copy of the SysPm values. The
 * constructor works out the paths, tries to create three of the files and fills in missing
 * defaults, so the cache is ready before the first call. Later reads and writes of these files run
 * under one mutex. Per-printer options take a longer way: the folder, file name and key are
 * derived from the selected model, the form and a tag. A failed single-value write leaves its
 * reason behind, and SettingsNotSavedNotice picks it up for the user.
 */
#include "program/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <algorithm>
#include <utility>

#include "catalog/SelectedModel.h"
#include "core/TextEdits.h"
#include "core/TextLists.h"
#include "program/editions/Edition.h"
#include "platform/AppPaths.h"

namespace program {

namespace {

// Where the firmware-version service answers; the value in the settings file is
// written for reference only and never used.
constexpr auto kFwServiceUrl = "http://firmware.norvo-utility.invalid/portal/Norvo/getList";
constexpr int kPaddedModelLength = 60;
constexpr int kDefaultOtaDelayMs = 6000;

// Makes an empty file along with its parent folders. The existence test has to come first, since
// opening with WriteOnly would empty a file that is already there. Failure is not reported; a
// caller that cares tests for the file afterwards.
void EnsureFile(const QString& path) {
  if (QFileInfo::exists(path)) return;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.close();
}

// A file the program writes, in the per-user config folder.
QString ConfigFile(const QString& name) {
  const QString dir = platform::paths::UserConfigDir();
  platform::paths::EnsurePrivateDir(dir);
  return dir + name;
}

// The result has to end with a separator, because callers append file and folder names to it
// directly. An edition's UserDataDir is therefore expected to end with one.
QString SettingsDirOf(const Edition* edition) {
  // The plain edition has no folder of its own; its settings stay per user too.
  if (edition != nullptr && !edition->UserDataDir.isEmpty()) return edition->UserDataDir;
  // path() drops the file name and the separator before it, so the separator is added back.
  return QFileInfo(ConfigFile(QStringLiteral("PrtConfig_SysPm.ini"))).path() + u'/';
}

// A model name as one folder name: it cannot name another folder or leave UcByPrt.
QString SafeFolderName(const QString& model) {
  QString safe = model;
  std::replace_if(
      safe.begin(), safe.end(), [](QChar c) { return c == u'/' || c == u'\\' || c.unicode() < 0x20; }, u'_');
  // Dots are legal inside a name, so only the two special folder names are replaced as a whole:
  // ".." becomes "__", while "A/B" has already become "A_B".
  if (safe == QLatin1String(".") || safe == QLatin1String("..")) safe.fill(u'_');
  return safe;
}

// A model name inside an INI key: no '=' or line break to split the line, no
// leading '[' or ';' to turn it into a header or a comment.
QString SafeKeyPart(const QString& model) {
  QString safe = model;
  std::replace_if(
      safe.begin(), safe.end(), [](QChar c) { return c == u'=' || c == u'\r' || c == u'\n' || c == u'\0'; }, u'_');
  const QString trimmed = safe.trimmed();
  // Only white space can stand before the trimmed text, so the first match of its front character
  // is the leading one: "  [X" becomes "  _X" and a later '[' stays.
  if (trimmed.startsWith(u'[') || trimmed.startsWith(u';')) safe[safe.indexOf(trimmed.front())] = u'_';
  return safe;
}

}  // namespace

SettingsStore::SettingsStore(const catalog::SelectedModel& model, const QString& programDir, const Edition* edition)
    : DefaultSettingsFile(ConfigFile(QStringLiteral("DefaultSettings.ini"))),
      PrtInfoFile(ConfigFile(QStringLiteral("PrtInfo.ini"))),
      UserCfgFile(ConfigFile(QStringLiteral("PrtConfig_User.ini"))),
      SysPmFile(SettingsDirOf(edition) + QStringLiteral("PrtConfig_SysPm.ini")),
      model_(model),
      programDir_(programDir),
      edition_(edition) {
  // Files the program writes live in the per-user folders.
  EnsurePrtInfoFile();
  EnsureUserCfgFile();
  // Has to run before InitSysPmDefaults, which writes no defaults to a file that does not exist.
  EnsureSysPmFile();
  InitSysPmDefaults();
}

QString SettingsStore::SettingsDir() const { return SettingsDirOf(edition_); }

void SettingsStore::EnsureSysPmFile() {
  QMutexLocker lock(&mutex_);
  EnsureFile(SysPmFile);
}

void SettingsStore::EnsurePrtInfoFile() {
  QMutexLocker lock(&mutex_);
  EnsureFile(PrtInfoFile);
}

void SettingsStore::EnsureUserCfgFile() {
  QMutexLocker lock(&mutex_);
  EnsureFile(UserCfgFile);
}

void SettingsStore::InitSysPmDefaults() {
  QMutexLocker lock(&mutex_);
  SysPmValues values{QString(), QString::fromLatin1(kFwServiceUrl), QStringLiteral("0"), QStringLiteral("0")};
  // A file that could not be made or cannot be read leaves the defaults for the run.
  sysPmValues_ = values;
  platform::IniFile ini(SysPmFile);
  if (!ini.Exists()) return;
  // Section and key names match regardless of case, as the INI files do.
  const QStringList present = ini.SectionExists(SysPmSection) ? ini.ReadSection(SysPmSection) : QStringList();
  // Key and default pairs, written only for keys the section lacks, so a stored value is not
  // overwritten. A file that holds just one of these keys gets the other three.
  const std::pair<QString, QString> defaults[] = {{LastSelPrtNameKey, values.LastSelPrtName},
                                                  {FwServiceUrlKey, values.FwServiceUrl},
                                                  {CheckFwVerWhenRunKey, values.CheckPrtFwVerWhenRun},
                                                  {CheckFwVerWhenSelPrtKey, values.CheckPrtFwVerWhenSelPrt}};
  for (const auto& [key, value] : defaults)
    if (!present.contains(key, Qt::CaseInsensitive)) ini.WriteString(SysPmSection, key, value);
  // A default the file refused to take (a full disk) still holds for the run.
  values.LastSelPrtName = ini.ReadString(SysPmSection, LastSelPrtNameKey, values.LastSelPrtName);
  // FwServiceUrl is not read back with the others, so the cache keeps the built-in address
  // whatever the file says.
  values.CheckPrtFwVerWhenRun = ini.ReadString(SysPmSection, CheckFwVerWhenRunKey, values.CheckPrtFwVerWhenRun);
  values.CheckPrtFwVerWhenSelPrt =
      ini.ReadString(SysPmSection, CheckFwVerWhenSelPrtKey, values.CheckPrtFwVerWhenSelPrt);
  sysPmValues_ = values;
}

// Hands out a copy made under the lock, so the caller can use it without holding anything.
SysPmValues SettingsStore::GetSysPmValues() const {
  QMutexLocker lock(&mutex_);
  return sysPmValues_;
}

// Changes the cache only; a value that should survive the run also has to go through WriteSysPm.
void SettingsStore::SetSysPmValues(const SysPmValues& values) {
  QMutexLocker lock(&mutex_);
  sysPmValues_ = values;
}

QString SettingsStore::ReadSysPm(const QString& section, const QString& key) {
  QMutexLocker lock(&mutex_);
  // The file may have been deleted since start, so it is made again if needed.
  EnsureFile(SysPmFile);
  return platform::IniRead(SysPmFile, section, key);
}

bool SettingsStore::WriteSysPm(const QString& section, const QString& key, const QString& value) {
  QMutexLocker lock(&mutex_);
  EnsureFile(SysPmFile);
  QString why;
  // Kept takes why by reference, so it sees the text IniWrite stores there whichever argument is
  // evaluated first. Passed by value, it could be copied while still empty.
  return Kept(platform::IniWrite(SysPmFile, section, key, value, &why), why);
}

// Passes the write result through and remembers the reason of a failure. The callers hold the
// mutex, which guards lastRefusal_. A later success does not clear an earlier reason; it stays
// until taken or replaced.
bool SettingsStore::Kept(bool written, const QString& why) {
  if (!written) lastRefusal_ = why;
  return written;
}

QString SettingsStore::TakeLastRefusal() {
  QMutexLocker lock(&mutex_);
  // Reading also clears the reason, so one refusal is reported once.
  return std::exchange(lastRefusal_, QString());
}

QString SettingsStore::ReadPrtInfo(const QString& section, const QString& key) {
  QMutexLocker lock(&mutex_);
  EnsureFile(PrtInfoFile);
  return platform::IniRead(PrtInfoFile, section, key);
}

bool SettingsStore::WritePrtInfo(const QString& section, const QString& key, const QString& value) {
  QMutexLocker lock(&mutex_);
  EnsureFile(PrtInfoFile);
  QString why;
  return Kept(platform::IniWrite(PrtInfoFile, section, key, value, &why), why);
}

// Writes several entries through one IniFile. The error text goes straight to the caller and not
// through Kept, so TakeLastRefusal knows nothing of a failure here.
bool SettingsStore::WritePrtInfoEntries(const QList<platform::IniEntry>& entries, QString* error) {
  QMutexLocker lock(&mutex_);
  EnsureFile(PrtInfoFile);
  platform::IniFile file(PrtInfoFile);
  const bool written = file.WriteStrings(entries);
  if (error != nullptr) *error = file.LastError();
  return written;
}

// The model name opens the key in all three of these functions, so its first character could
// change the meaning of the whole line. "[X1]" gives "_X1]_LastPrt".
QString SettingsStore::LastPrtKey(const QString& model) { return SafeKeyPart(model) + QStringLiteral("_LastPrt"); }

QString SettingsStore::LastPortTypeIdKey(const QString& model) {
  return SafeKeyPart(model) + QStringLiteral("_LastPortTypeId");
}

QString SettingsStore::LastPrtPortKey(const QString& model) {
  return SafeKeyPart(model) + QStringLiteral("_LastPrtPort");
}

QString SettingsStore::GetUserCfgDir() {
  // GetUserCfgFile calls this with the lock already held, so mutex_ has to be recursive.
  QMutexLocker lock(&mutex_);
  const QString base = SettingsDir();
  if (!QFileInfo(base).isDir()) return {};
  const QString byPrinter = base + QStringLiteral("UcByPrt/");
  const QString model = SafeFolderName(model_.GetPrtName());
  // mkdir makes one level only, so UcByPrt has to come before the model's folder. It returns false
  // for a folder that already exists, which is why the result is not looked at.
  QDir().mkdir(byPrinter);
  // With no model name the files go directly into UcByPrt.
  if (model.isEmpty()) return byPrinter;
  QDir().mkdir(byPrinter + model);
  return byPrinter + model + u'/';
}

QString SettingsStore::GetUserCfgFile(const QString& tag) {
  QMutexLocker lock(&mutex_);
  // Form name and tag are both part of the file name: form F with tag T gives "Uc__F__T.ini" in
  // the model's folder.
  const QString path = GetUserCfgDir() + QStringLiteral("Uc__") + GetUserCfgFormName() + QStringLiteral("__") +
                       SafeFolderName(tag) + QStringLiteral(".ini");
  EnsureFile(path);
  return path;
}

// The key layout has to stay as it is, or values already stored are no longer found. Model part
// "AB__", form "F" and value "x_CfgValue" give "(AB__){FTN999} - (F) - x_CfgValue".
QString SettingsStore::BuildUserCfgKey(const QString& paddedModel, const QString& valueName, const QString& formName) {
  return u'(' + paddedModel + QStringLiteral("){FTN999} - (") + formName + QStringLiteral(") - ") + valueName;
}

// The name is made fit for a key before padding, so the length is counted on the text that is
// really written.
QString SettingsStore::PaddedModelForKey(const QString& model) {
  return core::PadRightTo(SafeKeyPart(model), kPaddedModelLength, QStringLiteral("_"));
}

QString SettingsStore::GetUserCfgKey(const QString& valueName, const QString& formName) const {
  return BuildUserCfgKey(PaddedModelForKey(model_.GetPrtName()), valueName, formName);
}

QString SettingsStore::ReadUserCfgValue(const QString& name, const QString& tag) {
  QMutexLocker lock(&mutex_);
  const QString path = GetUserCfgFile(tag);
  if (!QFileInfo::exists(path)) return {};
  // The "_CfgValue" ending and the form name have to match those in WriteUserCfgValue, or a saved
  // option reads as missing.
  const QString key = GetUserCfgKey(name + QStringLiteral("_CfgValue"), GetUserCfgFormName());
  return platform::IniRead(path, GetUserCfgSection(), key);
}

bool SettingsStore::WriteUserCfgValue(const QString& name, const QString& value, const QString& tag) {
  QMutexLocker lock(&mutex_);
  const QString path = GetUserCfgFile(tag);
  // EnsureFile reports no failure, so the missing file is noticed here and gets a reason of its
  // own for the notice.
  if (!QFileInfo::exists(path)) return Kept(false, path + QStringLiteral(": the file could not be made"));
  const QString key = GetUserCfgKey(name + QStringLiteral("_CfgValue"), GetUserCfgFormName());
  QString why;
  return Kept(platform::IniWrite(path, GetUserCfgSection(), key, value, &why), why);
}

// The override counts in debug mode only. A stored "1500" gives 1500; a missing, empty or
// non-numeric entry makes toInt fail and gives 6000.
int SettingsStore::OtaDelayMs(bool debugMode) {
  if (!debugMode) return kDefaultOtaDelayMs;
  bool ok = false;
  const int value = ReadPrtInfo(DevOverrideSection, OtaDelayKey).toInt(&ok);
  return ok ? value : kDefaultOtaDelayMs;
}

// Pairs the two comma-separated lists by position: codes "A,B" with names "x,y" give the lines
// "A=x" and "B=y". It reads from the program folder and uses none of the state the mutex guards.
QStringList SettingsStore::ReadNumberCodeLines() const {
  const QString path = programDir_ + QStringLiteral("Number.ini");
  const QString codes = platform::IniRead(path, QStringLiteral("Number"), QStringLiteral("NumberCode"));
  const QString names = platform::IniRead(path, QStringLiteral("Number"), QStringLiteral("NumberName"));
  if (codes.isEmpty() || names.isEmpty()) return {};
  const QStringList codeList = core::SplitString(codes, QStringLiteral(","));
  const QStringList nameList = core::SplitString(names, QStringLiteral(","));
  // Lists of different length would pair codes with the wrong names, so none are returned.
  if (codeList.size() != nameList.size()) return {};
  QStringList lines;
  for (qsizetype i = 0; i < codeList.size(); ++i) {
    // "#0#0#0#0" stands for four characters of code 0.
    const QString code = codeList[i] == QLatin1String("#0#0#0#0") ? QString(4, QChar(0)) : codeList[i];
    lines << code + u'=' + nameList[i];
  }
  return lines;
}

// Adds the stored reason on a new line below the general message. Taking it also clears it, so
// this should be called once per failure. A null store gives the message alone.
core::Notice SettingsNotSavedNotice(SettingsStore* settings) {
  core::Notice notice = core::Notice::Error(QStringLiteral("msgSNS"));
  const QString why = settings != nullptr ? settings->TakeLastRefusal() : QString();
  if (!why.isEmpty()) notice.ThenLiteral(QStringLiteral("\r\n") + why);
  return notice;
}

}  // namespace program
