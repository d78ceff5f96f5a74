#pragma once
// The settings files: the user settings (PrtConfig_SysPm.ini), the start-up
// records and developer overrides (PrtInfo.ini), the per-printer option files,
// the per-model defaults (DefaultSettings.ini, per-user) and the read-only
// Number.ini of the program folder, with their section and key names. Every operation opens its file, does one
// thing and closes it again; within the process one operation runs at a time,
// so workers may call them too. Made at start by the program layer, owned by the
// application context.
#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include "core/Notice.h"
#include "platform/IniFile.h"

namespace catalog {
class SelectedModel;
}

namespace program {

class Edition;

// The user settings kept in memory besides the file.
struct SysPmValues {
  QString LastSelPrtName;
  QString FwServiceUrl;
  QString CheckPrtFwVerWhenRun;
  QString CheckPrtFwVerWhenSelPrt;
};

class SettingsStore {
 public:
  // ProgramDir holds the shipped files (trailing '/'); the edition, when there
  // is one, gives the user-data folder. Creates the files that are missing.
  SettingsStore(const catalog::SelectedModel& model, const QString& programDir, const Edition* edition);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // --- files ---
  const QString DefaultSettingsFile;
  const QString PrtInfoFile;
  const QString UserCfgFile;
  const QString ZHeadCloseListFile = QStringLiteral("PrinterList_ZHeadClose.txt");
  const QString SysPmFile;

  // --- sections and keys ---
  const QString Is1Section = QStringLiteral("__Is1");
  const QString Is1DateKey = QStringLiteral("__Is1Date");
  const QString DevOverrideSection = QStringLiteral("T1");
  const QString DefPrtKey = QStringLiteral("DefPrt");
  const QString DefLangIdKey = QStringLiteral("DefLangID");
  const QString OtaDelayKey = QStringLiteral("DownFirmwareOtaDelay");
  const QString OpenPortSection = QStringLiteral("PrtInfo_OpenPort");
  const QString OpenPortResKey = QStringLiteral("OpenPortRes");
  const QString PrtNameSection = QStringLiteral("PrtInfo_PrtName");
  const QString PrtNameResKey = QStringLiteral("Get_PrtName_Res");
  const QString SysPmSection = QStringLiteral("SysPm");
  const QString LastSelPrtNameKey = QStringLiteral("LastSelPrtName");
  const QString FwServiceUrlKey = QStringLiteral("PFwVServiceUrlAddr");
  const QString CheckFwVerWhenRunKey = QStringLiteral("CheckPrtFwVerWhenRun");
  const QString CheckFwVerWhenSelPrtKey = QStringLiteral("CheckPrtFwVerWhenSelPrt");
  const QString LastPortSection = QStringLiteral("SysPm_LastPrtPort");
  static QString LastPrtKey(const QString& model);
  static QString LastPortTypeIdKey(const QString& model);
  static QString LastPrtPortKey(const QString& model);

  // --- the user settings ---
  void EnsureSysPmFile();
  void EnsurePrtInfoFile();
  void EnsureUserCfgFile();
  void InitSysPmDefaults();
  SysPmValues GetSysPmValues() const;
  void SetSysPmValues(const SysPmValues& values);
  QString ReadSysPm(const QString& section, const QString& key);
  // The writes answer false when the file refused them (read-only, a folder, a
  // full disk); why is kept for the report (TakeLastRefusal).
  bool WriteSysPm(const QString& section, const QString& key, const QString& value);
  // Why the last write refused since the last take was refused: the file and
  // the reason ("<path>: <why>"); empty when none was. Taken once.
  QString TakeLastRefusal();

  // --- the start-up records ---
  QString ReadPrtInfo(const QString& section, const QString& key);
  bool WritePrtInfo(const QString& section, const QString& key, const QString& value);
  // Several records in order, with one rewrite of the file; Error (when given)
  // receives why the file refused them.
  bool WritePrtInfoEntries(const QList<platform::IniEntry>& entries, QString* error = nullptr);

  // --- per-printer option files under "UcByPrt/<model>/" ---
  QString GetUserCfgDir();
  QString GetUserCfgFile(const QString& tag);
  static QString GetUserCfgFormName() { return QStringLiteral("frmSysPara"); }
  static QString GetUserCfgSection() { return QStringLiteral("UserConfig"); }
  static QString BuildUserCfgKey(const QString& paddedModel, const QString& valueName, const QString& formName);
  QString GetUserCfgKey(const QString& valueName, const QString& formName) const;
  QString ReadUserCfgValue(const QString& name, const QString& tag);
  bool WriteUserCfgValue(const QString& name, const QString& value, const QString& tag);
  QString GetUserCfg(const QString& name, const QString& tag) { return ReadUserCfgValue(name, tag); }
  bool SetUserCfg(const QString& name, const QString& tag, const QString& value) {
    return WriteUserCfgValue(name, value, tag);
  }

  // The OTA hand-over wait: 6000 ms, or in debug mode the whole number of the
  // developer override in PrtInfo.ini.
  int OtaDelayMs(bool debugMode);
  // "code=name" lines of Number.ini in the program folder; empty unless both
  // lists are non-empty and of one length.
  QStringList ReadNumberCodeLines() const;
  // The folder of the per-user settings (the edition's user-data folder).
  QString SettingsDir() const;

 private:
  static QString PaddedModelForKey(const QString& model);
  // Written, or keeps Why as the last refusal; the lock is held.
  bool Kept(bool written, const QString& why);

  const catalog::SelectedModel& model_;
  const QString programDir_;
  const Edition* const edition_;
  mutable QRecursiveMutex mutex_;  // one settings-file operation at a time in the process
  SysPmValues sysPmValues_;
  QString lastRefusal_;
};

// What the user is told when a choice could not be written to the settings:
// it holds for this run only. The text names the file and why it refused the
// write, as the settings' last refusal says (taken from Settings, when given).
core::Notice SettingsNotSavedNotice(SettingsStore* settings);

}  // namespace program
