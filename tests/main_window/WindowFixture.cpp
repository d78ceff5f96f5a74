#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

#include "config_pages/ParamAccess.h"
#include "core/Startup.h"
#include "core/ui/CoreDialogs.h"
#include "main_window/MainWindowState.h"
#include "main_window/ports/ui/PortDialogs.h"
#include "main_window/ui/WindowParts.h"
#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "models/ModelsSetup.h"
#include "models/mdlQeltVar.h"
#include "platform/AppPaths.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"

namespace {

using namespace catalog;

void ResetRunState() {
  SetFtnCurPrinterName({});
  UseFixedDfuPacketSize = false;
  ModelChangedOnce = false;
  StartUpDone = false;
  DebugModeChoice = false;
  DebugModeDecided = false;
  LegacyDialectPermission = 0;
  SetCommandLine({});
}

}  // namespace

void WindowFixture::SetUp() {
  env_.CopyShippedFiles(QDir(testenv::SourceResourcesDir()).entryList(QDir::Files));
  LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  InstallCoreDialogs();
  ResetRunState();
}

void WindowFixture::TearDown() {
  ClearWindowParts();
  printer::PrtLibClosePort();
  ResetRunState();
  LoadModelCatalog({});
}

void WindowFixture::WriteOption(const QString& oemCo) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), ("[Option]\nToolType=Norvo\nOemCo=" + oemCo + "\n").toUtf8());
}

void WindowFixture::EnterDebugMode() {
  testenv::TestEnv::WriteFile(env_.MarkerDir() + platform::paths::DebugMarkerFileName(), "1");
  env_.WriteProgramFile(platform::paths::AppMarkerFileName(), "1");
  dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);  // "Enter DMode?"
}

void WindowFixture::InstallCompanionLibrary(int permission) {
  // A link to the one built library: every run of the test program shares one
  // loaded instance of it, whose state is reset here.
  const QString path = env_.ProgramDir() + QStringLiteral("PrtDll/PrtCommandsDll.so");
  QDir().mkpath(env_.ProgramDir() + QStringLiteral("PrtDll"));
  ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_CMDS_FULL), path));
  QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
  ASSERT_TRUE(library.load());
  reinterpret_cast<void (*)()>(library.resolve("Fake_Reset"))();
  reinterpret_cast<void (*)(std::int32_t)>(library.resolve("Fake_SetPermission"))(permission);
}

QString WindowFixture::CompanionCallLog() {
  QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
  return library.load() ? QString::fromLatin1(reinterpret_cast<const char* (*)()>(library.resolve("Fake_CallLog"))())
                        : QString();
}

void WindowFixture::RunProgram(const std::function<void(MainWindow&)>& body, const QStringList& args,
                               const std::function<void(TQeltVar&)>& beforeWindow) {
  const StartupHooks saved = GlobalStartupHooks();
  GlobalStartupHooks() = StartupHooks{};
  RegisterModelsLayer();
  StartupHooks& hooks = GlobalStartupHooks();
  const auto createQelt = hooks.createQeltVar;
  hooks.createQeltVar = [&] {
    createQelt();
    if (beforeWindow) beforeWindow(*QeltVar);
  };
  hooks.createMainWindow = [] { new MainWindow; };
  hooks.createPortDialogs = ports::ui::CreatePortDialogs;
  hooks.runMessageLoop = [&] {
    if (frmSetTool == nullptr) {
      FreeGlobalObjects();
      return 0;
    }
    body(*frmSetTool);
    delete frmSetTool;
    return 0;
  };
  ProgramMain(args);
  GlobalStartupHooks() = saved;
  ModelChangedOnce = false;  // a new run starts afresh
  DebugModeDecided = false;
}
