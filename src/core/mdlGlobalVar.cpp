#include "core/mdlGlobalVar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "core/CommandsLibrary.h"
#include "core/DebugLog.h"
#include "core/SingleInstance.h"
#include "core/Startup.h"
#include "core/mdlFunction.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

TGlobalVar* GlobalVar = nullptr;

std::function<void(QString&, QString&)> TGlobalVar::TestCfgDialog;
std::function<Edition*(const QString&, const QString&)> TGlobalVar::EditionFactory;
std::function<void(Edition*)> TGlobalVar::EditionDeleter;
TGlobalVar::WaitFormHooks TGlobalVar::WaitFormUi;

void CreateGlobalVar(bool hasMarker, bool debugChosen) { CreateSingle(GlobalVar, hasMarker, debugChosen); }
void FreeGlobalVar() { FreeSingle(GlobalVar); }

namespace {
constexpr auto kLogMutexName = "LOG_Mutex_0E6D16E74D5F41099016BA0F1AD3D876";
// The log mutex is waited for at most this long; a stuck holder cannot hang callers.
constexpr int kLogLockTimeoutMs = 2000;
}  // namespace

TGlobalVar::TGlobalVar(bool hasMarker, bool debugChosen) : cmds_(std::make_unique<CommandsLibrary>()) {
  AppFolder = platform::paths::ProgramDir();
  MakeUserDataDir();
  DriveRoot = QStringLiteral("/");
  MarkerDir = platform::paths::DebugMarkerDir();
  if (!hasMarker)
    DebugMode = QFileInfo::exists(MarkerDir + platform::paths::DebugMarkerFileName()) &&
                QFileInfo::exists(AppFolder + platform::paths::AppMarkerFileName());
  else
    DebugMode = debugChosen;
  DebugStamp = QStringLiteral("20191110_084601");
  // Debug records are the user's own files, so they live in the per-user folder.
  DebugBasePath = DebugBasePathFor(DebugMode);
  OpenLogMutex();
  WriteLog(QString());
  WriteLog(QStringLiteral("运行时间:") + platform::Clock().Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss-zzz")));
  MsgFormHeight = 390;
  MsgFormWidth = 396;
  QString a, b;
  bool done = false;
  GetAppDirs(a, b, done);
  GetOptionFileName(a, done);
  GetToolTypeAndOemCo(a, b, done);
  ModelPortKind = 0;
  PortKind = 0;
  InitCommandsDll();
}

TGlobalVar::~TGlobalVar() {
  FreeOemEdition();
  UnloadCommandsDll();
  if (WaitForm != nullptr) {
    QWidget* form = WaitForm;
    WaitForm = nullptr;
    if (WaitFormUi.destroy) WaitFormUi.destroy(form);
  }
  CloseLogMutex();
}

void TGlobalVar::GetAppDirs(QString& programDir, QString& configDir, bool& done) {
  if (!ProgramDirsKnown) {
    ProgramDir = platform::paths::ProgramDir();
    ConfigDir = ProgramDir;
    ProgramDirsKnown = true;
  }
  programDir = ProgramDir;
  configDir = ConfigDir;
  done = ProgramDirsKnown;
}

void TGlobalVar::GetOptionFileName(QString& name, bool& done) {
  if (!OptionFileNameKnown) {
    OptionFileName = QStringLiteral("Option.ini");
    OptionFileNameKnown = true;
  }
  name = OptionFileName;
  done = OptionFileNameKnown;
}

void TGlobalVar::GetToolTypeAndOemCo(QString& toolType, QString& oemCo, bool& done) {
  if (!ToolTypeKnown) {
    QString dlgTool, dlgOem;
    if (DebugMode && TestCfgDialog) TestCfgDialog(dlgTool, dlgOem);
    if (DebugMode && !dlgTool.isEmpty() && !dlgOem.isEmpty()) {
      ToolType = dlgTool;
      OemCo = dlgOem;
    } else {
      ToolType = ReadOptionString(OptionFileName, QStringLiteral("Option"), QStringLiteral("ToolType"));
      OemCo = ReadOptionString(OptionFileName, QStringLiteral("Option"), QStringLiteral("OemCo"));
    }
    ToolTypeKnown = true;
  }
  toolType = ToolType;
  oemCo = OemCo;
  done = ToolTypeKnown;
}

QString TGlobalVar::ReadOptionString(const QString& fileName, const QString& section, const QString& ident) {
  const QString path = ConfigDir + fileName;
  if (!QFileInfo::exists(path)) {
    ErrorBox(QStringLiteral("File %1 Not File(ERRNO:20191220_152701)").arg(path));
    return {};
  }
  return platform::IniRead(path, section, ident);
}

void TGlobalVar::MakeUserDataDir() {
  UserDataDir = platform::paths::UserDataDir() + QStringLiteral("UserData/");
  platform::paths::EnsurePrivateDir(UserDataDir);  // failures are ignored
}

void TGlobalVar::CreateOemEdition(const QString& toolType, const QString& oemCo) {
  if (OemEditionMade) return;
  OemEditionMade = true;
  if (EditionFactory) OemEdition = EditionFactory(toolType, oemCo);
}

void TGlobalVar::FreeOemEdition() {
  Edition* edition = OemEdition;
  OemEdition = nullptr;
  if (edition != nullptr && EditionDeleter) EditionDeleter(edition);
}

// --- debug log ---

void TGlobalVar::OpenLogMutex() {
  if (!logMutex_) logMutex_ = std::make_unique<platform::NamedLock>(QString::fromLatin1(kLogMutexName));
}

bool TGlobalVar::LockLog() { return logMutex_ && logMutex_->TryLockFor(kLogLockTimeoutMs); }

void TGlobalVar::UnlockLog() {
  if (logMutex_) logMutex_->Unlock();
}

void TGlobalVar::CloseLogMutex() { logMutex_.reset(); }

QString TGlobalVar::GetLogDir() { return DebugLogDirUnder(DebugBasePath); }

QString TGlobalVar::GetLogFileName() { return DebugLogFileUnder(DebugBasePath); }

void TGlobalVar::WriteLog(const QString& text) {
  if (!DebugMode) return;
  const QString line = FormatLogLine(platform::Clock().Now(), text);
  const QString name = GetLogFileName();
  // A failed lock or write loses this one line; it never fails the caller.
  if (!LockLog()) return;
  AppendLogLine(name, line);
  UnlockLog();
}

// --- message boxes ---

void TGlobalVar::ErrorBox(const QString& text) { platform::ShowError(ErrorCaption, text); }

void TGlobalVar::ErrorBoxTest(const QString& text) {
  ErrorCaption = QStringLiteral("测试对话框");
  ErrorBox(text);
}

void TGlobalVar::InfoBox(const QString& text) { platform::ShowInfo(InfoCaption, text); }

bool TGlobalVar::ConfirmBox(const QString& text) { return platform::ConfirmOkCancel(ConfirmCaption, text); }

void TGlobalVar::ShowMsgForm(const QString& text) { platform::ShowMessageForm({text, 1, 0, 0}); }

void TGlobalVar::ShowMsgFormSized(const QString& text, int height, int width) {
  platform::ShowMessageForm({text, 0, height, width});
}

bool TGlobalVar::ConfirmMsgFormSized(const QString& text, int height, int width) {
  return platform::ShowMessageForm({text, 3, height, width});
}

// --- waiting window and waits ---

void TGlobalVar::CreateWaitForm() {
  if (WaitForm != nullptr || !WaitFormUi.create) return;
  WaitForm = WaitFormUi.create();
  ShowWaitForm(false);
}

void TGlobalVar::ShowWaitForm(bool show) {
  if (WaitForm != nullptr && WaitFormUi.place) WaitFormUi.place(WaitForm, show);
}

void TGlobalVar::RefreshWaitFormText() {
  if (WaitForm != nullptr && WaitFormUi.refreshText) WaitFormUi.refreshText(WaitForm);
}

std::uint32_t TGlobalVar::WaitMs(std::uint32_t ms) {
  platform::IClock& clock = platform::Clock();
  const std::uint32_t start = clock.TickCount();
  for (;;) {
    const std::uint32_t elapsed = TickDiff(start, clock.TickCount());
    if (elapsed > ms) return elapsed;
    clock.Sleep(50);
    clock.ProcessEvents();
  }
}

// --- text utilities ---

QString TGlobalVar::TextToHexSpaced(const QString& text) const {
  QString out;
  for (char c : platform::ToAnsi(text)) out += u' ' + ByteToHex2(static_cast<unsigned char>(c));
  return out;
}

QString TGlobalVar::DumpBytesHex(const QByteArray& bytes, int start, int count) const {
  QString out;
  for (int i = start; i < start + count && i < bytes.size(); ++i)
    out += QStringLiteral(",%1:").arg(i) + ByteToHex2(static_cast<unsigned char>(bytes[i]));
  return out;
}

QString TGlobalVar::DumpBytesDec(const QByteArray& bytes, int start, int count) const {
  QString out;
  for (int i = start; i < start + count && i < bytes.size(); ++i)
    out += QStringLiteral(",%1:%2").arg(i).arg(static_cast<unsigned char>(bytes[i]));
  return out;
}

QString TGlobalVar::BytesToChars(const QByteArray& bytes, int count, int start) const {
  QString out;
  for (int i = start; i < start + count && i < bytes.size(); ++i) out += QChar(static_cast<unsigned char>(bytes[i]));
  return out;
}

QByteArray TGlobalVar::TextToAnsiBuf(const QString& text) const { return platform::ToAnsi(text); }

std::int64_t TGlobalVar::HexToInt(const QString& text) const {
  bool ok = false;
  const std::int64_t value = HexToIntPrefixed(text, &ok);
  if (!ok) throw std::invalid_argument("'" + text.toStdString() + "' is not a valid hexadecimal value");
  return value;
}

// --- companion command library ---

// Binds the library when present and hands it the run's settings; without it
// every call below is skipped silently.
void TGlobalVar::InitCommandsDll() {
  CmdsDllPath = AppFolder + QStringLiteral("PrtDll/PrtCommandsDll.so");
  cmds_->Bind(CmdsDllPath);
  cmds_->CmdsInit();
  cmds_->Cmds_SetIsDebug(DebugMode);
  cmds_->Cmds_SetBaseDbgPath(GetLogDir());
  cmds_->Cmds_SetLogFile(GetLogFileName());
  cmds_->Cmds_SetToolType(ToolType);
  cmds_->Cmds_SetOemCo(OemCo);
  cmds_->Cmds_TrySetAppToReady();
  AppIsReady = cmds_->Cmds_GetAppIsReady();
}

void TGlobalVar::UnloadCommandsDll() {
  cmds_->CmdsUnInit();
  cmds_->Unload();
}
