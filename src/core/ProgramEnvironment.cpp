/*
 * Sets up the settings of one run and ties the commands library's life to them. The constructor
 * settles the folders and debug mode first, since the log depends on them, then the option file
 * and tool type, and hands the results to the library last. The three getters compute their values
 * on the first call and return the stored ones afterwards. The free functions at the end reach the
 * environment through the application context.
 */
#include "core/ProgramEnvironment.h"

#include <QFileInfo>

#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/DebugLog.h"
#include "core/DebugLogFiles.h"
#include "core/StartupHooks.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"

namespace core {

ProgramEnvironment::ProgramEnvironment(bool hasMarker, bool debugChosen) {
  appFolder = platform::paths::ProgramDir();
  MakeUserDataDir();
  markerDir = platform::paths::DebugMarkerDir();
  // Without a choice from the caller, debug mode needs both marker files, one in the marker folder
  // and one in the program folder.
  if (!hasMarker)
    debugMode = QFileInfo::exists(markerDir + platform::paths::DebugMarkerFileName()) &&
                QFileInfo::exists(appFolder + platform::paths::AppMarkerFileName());
  else
    debugMode = debugChosen;
  // Must precede the first WriteLog, which builds its file name from this path.
  debugBasePath = DebugBasePathFor(debugMode);
  WriteLog(QString());
  WriteLog(QStringLiteral("运行时间:") + platform::Clock().Now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss-zzz")));
  QString a, b;
  bool done = false;
  // The outputs are discarded; these calls matter for the fields they fill. Their order counts:
  // reading the tool type needs configDir and optionFileName, and InitCommandsDll passes on
  // toolType and oemCo.
  GetAppDirs(a, b, done);
  GetOptionFileName(a, done);
  GetToolTypeAndOemCo(a, b, done);
  InitCommandsDll();
}

ProgramEnvironment::~ProgramEnvironment() { UnloadCommandsDll(); }

void ProgramEnvironment::GetAppDirs(QString& programDirOut, QString& configDirOut, bool& done) {
  if (!programDirsKnown) {
    programDir = platform::paths::ProgramDir();
    configDir = programDir;
    programDirsKnown = true;
  }
  programDirOut = programDir;
  configDirOut = configDir;
  done = programDirsKnown;
}

void ProgramEnvironment::GetOptionFileName(QString& name, bool& done) {
  if (!optionFileNameKnown) {
    optionFileName = QStringLiteral("Option.ini");
    optionFileNameKnown = true;
  }
  name = optionFileName;
  done = optionFileNameKnown;
}

void ProgramEnvironment::GetToolTypeAndOemCo(QString& toolTypeOut, QString& oemCoOut, bool& done) {
  if (!toolTypeKnown) {
    QString dlgTool, dlgOem;
    const auto& dialog = Context().Get<StartupHooks>().testConfigDialog;
    if (debugMode && dialog) dialog(dlgTool, dlgOem);
    // The dialog's answers count only as a pair: if either is empty, both values come from the
    // option file instead.
    if (debugMode && !dlgTool.isEmpty() && !dlgOem.isEmpty()) {
      toolType = dlgTool;
      oemCo = dlgOem;
    } else {
      toolType = ReadOptionString(optionFileName, QStringLiteral("Option"), QStringLiteral("ToolType"));
      oemCo = ReadOptionString(optionFileName, QStringLiteral("Option"), QStringLiteral("OemCo"));
    }
    toolTypeKnown = true;
  }
  toolTypeOut = toolType;
  oemCoOut = oemCo;
  done = toolTypeKnown;
}

QString ProgramEnvironment::ReadOptionString(const QString& fileName, const QString& section, const QString& ident) {
  // Plain joining, so configDir has to end with its separator.
  const QString path = configDir + fileName;
  if (!QFileInfo::exists(path)) {
    // Prompts may be unset this early; the message is then skipped and the caller still gets an
    // empty string.
    if (const auto& prompts = Context().Get<StartupHooks>().prompts)
      prompts->Show(Notice::ErrorLiteral(QStringLiteral("File %1 Not File(ERRNO:20191220_152701)").arg(path)));
    return {};
  }
  return platform::IniRead(path, section, ident);
}

void ProgramEnvironment::MakeUserDataDir() {
  userDataDir = platform::paths::UserDataDir() + QStringLiteral("UserData/");
  platform::paths::EnsurePrivateDir(userDataDir);  // failures are ignored
}

QString ProgramEnvironment::GetLogDir() { return DebugLogDirUnder(debugBasePath); }

QString ProgramEnvironment::GetLogFileName() { return DebugLogFileUnder(debugBasePath); }

void ProgramEnvironment::WriteLog(const QString& text) {
  if (!debugMode) return;
  // The time is taken before the wait for the lock, and names the line's file too.
  const QDateTime now = platform::Clock().Now();
  Context().Get<DebugLog>().AppendShared(DebugLogFileUnder(debugBasePath, now), FormatLogLine(now, text));
}

// Binds the library when present and hands it the run's settings; without it
// every call below is skipped silently.
void ProgramEnvironment::InitCommandsDll() {
  CommandsLibrary& cmds = Context().Get<CommandsLibrary>();
  cmdsDllPath = appFolder + QStringLiteral("PrtDll/PrtCommandsDll.so");
  cmds.Bind(cmdsDllPath);
  cmds.CmdsInit();
  // The settings go in after CmdsInit and before the library is asked to become ready; the
  // readiness is read back only after that.
  cmds.Cmds_SetIsDebug(debugMode);
  cmds.Cmds_SetBaseDbgPath(GetLogDir());
  cmds.Cmds_SetLogFile(GetLogFileName());
  cmds.Cmds_SetToolType(toolType);
  cmds.Cmds_SetOemCo(oemCo);
  cmds.Cmds_TrySetAppToReady();
  appIsReady = cmds.Cmds_GetAppIsReady();
}

void ProgramEnvironment::UnloadCommandsDll() {
  // Found, not made: a context already freeing its library has nothing to release.
  if (CommandsLibrary* cmds = Context().Find<CommandsLibrary>()) {
    // The library's own cleanup has to run while its code is still loaded.
    cmds->CmdsUnInit();
    cmds->Unload();
  }
}

ProgramEnvironment& Environment() { return Context().Get<ProgramEnvironment>(); }

// Looks the environment up without creating it, so asking never starts the whole setup; with none
// present the answer is false.
bool EnvironmentDebugMode() {
  const ProgramEnvironment* environment = Context().Find<ProgramEnvironment>();
  return environment != nullptr && environment->debugMode;
}

// A line logged while no environment exists is dropped.
void WriteLog(const QString& text) {
  if (ProgramEnvironment* environment = Context().Find<ProgramEnvironment>()) environment->WriteLog(text);
}

}  // namespace core
