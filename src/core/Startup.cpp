#include "core/Startup.h"

#include <QFileInfo>
#include <stdexcept>

#include "core/CommandsLibrary.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlConstVar.h"
#include "core/mdlGlobalCmdsVar.h"
#include "core/mdlGlobalFunc.h"
#include "core/mdlGlobalVar.h"
#include "platform/AppPaths.h"

int ParamZone = 1;
int TestedSwitch = 0;
bool DebugModeChoice = false;
bool DebugModeDecided = false;
bool DebugLogLockReady = false;
int LegacyDialectPermission = 0;

namespace {

QStringList g_args;

void Trace(const QString& step) {
  if (GlobalStartupHooks().trace) GlobalStartupHooks().trace(step);
}

void RunHook(const std::function<void()>& hook, const QString& step) {
  Trace(step);
  if (hook) hook();
}

// Runs at load time, before main: the legacy-dialect answer starts at 0.
const bool g_resetAtLoad = (ResetLegacyDialectPermission(), true);

}  // namespace

std::mutex& DebugLogLock() {
  static std::mutex lock;
  return lock;
}

StartupHooks& GlobalStartupHooks() {
  static StartupHooks hooks;
  return hooks;
}

void SetCommandLine(const QStringList& args) { g_args = args; }

QString FirstArgument() { return g_args.isEmpty() ? QString() : g_args.front(); }

void ResetLegacyDialectPermission() { LegacyDialectPermission = 0; }

int LoadLegacyDialectPermission() {
  LegacyDialectPermission = GlobalVar != nullptr ? GlobalVar->Cmds().GetPermissionByNo(kPermissionLegacyDialect) : 0;
  return LegacyDialectPermission;
}

void ParseStartupSwitches() {
  (void)g_resetAtLoad;
  if (!DebugLogLockReady) {
    DebugLogLock();  // the lock is usable from here on
    DebugLogLockReady = true;
  }
  if (g_args.isEmpty()) return;
  const QString first = g_args.front();
  if (first == QLatin1String("-Factory")) ParamZone = 0;
  else if (first == QLatin1String("-Tested")) TestedSwitch = 1;
}

void FreeLogLock() { DebugLogLockReady = false; }

bool DebugMarkerExists() {
  return QFileInfo::exists(platform::paths::DebugMarkerDir() + platform::paths::DebugMarkerFileName());
}

bool DebugMarkerExists2() { return DebugMarkerExists(); }

bool AppMarkerExists() {
  return QFileInfo::exists(platform::paths::ProgramDir() + platform::paths::AppMarkerFileName());
}

QString GetTestMarkerPrefix() {
  QString stem = platform::paths::DebugMarkerFileName();
  if (stem.endsWith(QLatin1String(".txt"))) stem.chop(4);
  return platform::paths::DebugMarkerDir() + stem;
}

bool TestModeMarkerExists() { return QFileInfo::exists(GetTestMarkerPrefix() + platform::paths::TestMarkerTail()); }

QString GetTestModeCaptionTag() { return QStringLiteral("(NAOY_ZOQY0QQBOFCMVQ)"); }

bool IsDebugMode() {
  if (DebugModeDecided) return DebugModeChoice;
  return DebugMarkerExists() && AppMarkerExists();
}

int ProgramMain(const QStringList& args) {
  StartupHooks& hooks = GlobalStartupHooks();
  SetCommandLine(args);
  Trace(QStringLiteral("CreateGlobalFunc"));
  CreateGlobalFunc();
  Trace(QStringLiteral("CreateConstVar"));
  CreateConstVar();
  Trace(QStringLiteral("ParseStartupSwitches"));
  ParseStartupSwitches();

  Trace(QStringLiteral("CreateGlobalVar"));
  if (DebugMarkerExists()) {
    const bool ok = GlobalFunc->ConfirmWarn(QStringLiteral("Enter DMode?"));
    CreateGlobalVar(true, ok);
    DebugModeChoice = ok;
    DebugModeDecided = true;
  } else {
    CreateGlobalVar(false, false);
  }

  Trace(QStringLiteral("CreateConstLangV"));
  CreateConstLangV();
  Trace(QStringLiteral("CreateOemEdition"));
  GlobalVar->CreateOemEdition(GlobalVar->ToolType, GlobalVar->OemCo);
  Trace(QStringLiteral("CreateWaitForm"));
  GlobalVar->CreateWaitForm();
  Trace(QStringLiteral("CreateGlobalCmdsVar"));
  CreateGlobalCmdsVar();
  RunHook(hooks.createQeltVar, QStringLiteral("CreateQeltVar"));
  RunHook(hooks.createMainWindow, QStringLiteral("CreateMainWindow"));
  RunHook(hooks.createPortDialogs, QStringLiteral("CreatePortDialogs"));
  Trace(QStringLiteral("MessageLoop"));
  return hooks.runMessageLoop ? hooks.runMessageLoop() : 0;
}

void FreeGlobalObjects() {
  StartupHooks& hooks = GlobalStartupHooks();
  const std::pair<QString, std::function<void()>> steps[] = {
      {QStringLiteral("FreeDeveloperWindows"), hooks.freeDeveloperWindows},
      {QStringLiteral("FreeQeltVar"), hooks.freeQeltVar},
      {QStringLiteral("FreeConstLangV"), FreeConstLangV},
      {QStringLiteral("FreeGlobalCmdsVar"), FreeGlobalCmdsVar},
      {QStringLiteral("FreeGlobalVar"), FreeGlobalVar},
      {QStringLiteral("FreeGlobalFunc"), FreeGlobalFunc},
      {QStringLiteral("FreeConstVar"), FreeConstVar},
      {QStringLiteral("FreeLogLock"), FreeLogLock},
  };
  try {
    for (const auto& [name, step] : steps) RunHook(step, name);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("ERRNO:20200909_102701,") + e.what());
  }
}
