#pragma once
// TGlobalVar: the application's own state outside the printer: folders, debug
// mode, the Option.ini codes, the edition object, the log mutex, the companion
// command library binding, the waiting window and the standard message boxes.
#include <QString>
#include <functional>
#include <memory>

#include "platform/NamedLock.h"

class QWidget;
class Edition;
class CommandsLibrary;

class TGlobalVar {
 public:
  TGlobalVar(bool hasMarker, bool debugChosen);
  ~TGlobalVar();
  TGlobalVar(const TGlobalVar&) = delete;
  TGlobalVar& operator=(const TGlobalVar&) = delete;

  QString CrLf = QStringLiteral("\r\n");
  QString AppFolder;                      // program folder, trailing '/'
  QString PathDelim = QStringLiteral("/");
  bool DebugMode = false;
  QString DebugBasePath;                  // debug records folder, or "x/x\x" outside debug mode
  QString DebugStamp;
  QString DriveRoot;
  QString MarkerDir;                      // folder of the developer marker files
  QString UserDataDir;                    // per-user data folder, trailing '/'
  QString ErrorCaption, InfoCaption, ConfirmCaption;
  int MsgFormHeight = 0, MsgFormWidth = 0;
  QWidget* ProgressParent = nullptr;
  QWidget* ProgressLabel = nullptr;
  QWidget* WaitForm = nullptr;
  QString ProgramDir, ConfigDir;
  bool ProgramDirsKnown = false;
  bool OptionFileNameKnown = false;
  QString OptionFileName;
  bool ToolTypeKnown = false;
  QString ToolType;
  QString OemCo;
  Edition* OemEdition = nullptr;
  bool OemEditionMade = false;
  int ModelPortKind = 0;  // 1 USB, 2 COM, 3 LPT, 4 NET
  int PortKind = 0;
  QString CmdsDllPath;  // full path of the companion command library
  bool AppIsReady = false;

  // --- folders and Option.ini ---
  void GetAppDirs(QString& programDir, QString& configDir, bool& done);
  void GetOptionFileName(QString& name, bool& done);
  void GetToolTypeAndOemCo(QString& toolType, QString& oemCo, bool& done);
  // One key of an INI file in ConfigDir; a missing file shows an error box.
  QString ReadOptionString(const QString& fileName, const QString& section, const QString& ident);
  void MakeUserDataDir();

  // --- edition object (made by the models layer) ---
  void CreateOemEdition(const QString& toolType, const QString& oemCo);
  void FreeOemEdition();

  // --- debug log ---
  void OpenLogMutex();
  bool LockLog();
  void UnlockLog();
  void CloseLogMutex();
  QString GetLogDir();
  QString GetLogFileName();
  // Appends one time-stamped line in debug mode; never throws.
  void WriteLog(const QString& text);

  // --- message boxes (through the dialog facade) ---
  void ErrorBox(const QString& text);
  void ErrorBoxTest(const QString& text);
  void InfoBox(const QString& text);
  bool ConfirmBox(const QString& text);
  void ShowMsgForm(const QString& text);
  void ShowMsgFormSized(const QString& text, int height, int width);
  bool ConfirmMsgFormSized(const QString& text, int height, int width);

  // --- waiting window and waits ---
  void CreateWaitForm();
  void ShowWaitForm(bool show);
  void RefreshWaitFormText();
  // Waits more than ms milliseconds with events processed; returns the elapsed time.
  std::uint32_t WaitMs(std::uint32_t ms);
  static std::uint32_t TickDiff(std::uint32_t start, std::uint32_t now) { return now - start; }

  // --- text utilities ---
  QString TextToHexSpaced(const QString& text) const;
  QString DumpBytesHex(const QByteArray& bytes, int start, int count) const;
  QString DumpBytesDec(const QByteArray& bytes, int start, int count) const;
  QString BytesToChars(const QByteArray& bytes, int count, int start) const;
  QByteArray TextToAnsiBuf(const QString& text) const;
  std::int64_t HexToInt(const QString& text) const;  // throws std::invalid_argument when not hex

  // --- companion command library ---
  CommandsLibrary& Cmds() { return *cmds_; }
  void InitCommandsDll();
  void UnloadCommandsDll();

  // Supplies the debug-mode test-configuration dialog (installed by the UI layer):
  // fills tool type and edition code, either possibly empty.
  static std::function<void(QString& toolType, QString& oemCo)> TestCfgDialog;
  // Makes the edition object (installed by the models layer).
  static std::function<Edition*(const QString& toolType, const QString& oemCo)> EditionFactory;
  static std::function<void(Edition*)> EditionDeleter;
  // Makes and drives the waiting window (installed by the UI layer).
  struct WaitFormHooks {
    std::function<QWidget*()> create;
    std::function<void(QWidget*, bool show)> place;
    std::function<void(QWidget*)> refreshText;
    std::function<void(QWidget*)> destroy;
  };
  static WaitFormHooks WaitFormUi;

 private:
  std::unique_ptr<platform::NamedLock> logMutex_;
  std::unique_ptr<CommandsLibrary> cmds_;
};

extern TGlobalVar* GlobalVar;
void CreateGlobalVar(bool hasMarker, bool debugChosen);
void FreeGlobalVar();

