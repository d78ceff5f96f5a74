/*
 * Runs the program's own start-up inside a test and lets the test's body take the place of the
 * message loop. RunProgram and RunCompactProgram differ only in the window they make; both go
 * through RunWith, which hangs the window maker and the body into the start-up hooks and calls
 * core::ProgramMain. The RunWithPrinter forms first put a simulated printer behind the transport
 * factory, then OnPrinter selects the model before the body runs. Option.ini, the debug markers
 * and the companion library have to be prepared before the run that is to find them.
 */
#include "WindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPointer>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/ParamAccess.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"
#include "core/ui/CoreDialogs.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/CompactWindow.h"
#include "main_window/ui/LanguageSelector.h"
#include "main_window/ui/SystemPanel.h"
#include "ports/ui/PortDialogs.h"
#include "program/ProgramLayerSetup.h"
#include "program/SettingsStore.h"
#include "platform/AppPaths.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "platform/Clock.h"
#include "platform/device/DeviceLibrary.h"
#include "support/SimDevice.h"

namespace {

using namespace catalog;

}  // namespace

void WindowFixture::SetUp() {
  env_.CopyShippedFiles(QDir(testenv::SourceResourcesDir()).entryList(QDir::Files));
  LoadModelCatalog(testenv::SourceResourcesDir() + QStringLiteral("ModelCatalog.ini"));
  core::InstallCoreDialogs();
}

void WindowFixture::TearDown() {
  printer::PrtLibClosePort();
  LoadModelCatalog({});
}

catalog::SelectedModel& WindowFixture::Selected() { return core::Context().Get<catalog::SelectedModel>(); }
program::SettingsStore& WindowFixture::Settings() { return core::Context().Get<program::SettingsStore>(); }
mainwindow::ModelSession& WindowFixture::Session() { return core::Context().Get<mainwindow::ModelSession>(); }

void WindowFixture::ChooseLanguage(MainWindow& window, const QString& lcid) {
  // Takes the row in the list to be the position of the id in LanguageIdList. An unknown id gives
  // -1, which leaves the combo box without a selection.
  window.System().cbbLanguageList->setCurrentIndex(int(window.Languages().LanguageIdList().indexOf(lcid)));
  // The handler is called directly, so it runs even if the chosen row was already the current one.
  window.Languages().cbbLanguageListChange();
}

void WindowFixture::WriteOption(const QString& oemCo, const QString& toolType) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"),
                        ("[Option]\nToolType=" + toolType + "\nOemCo=" + oemCo + "\n").toUtf8());
}

void WindowFixture::EnterDebugMode() {
  // Debug mode takes two markers, one in the marker folder and one in the program folder. The
  // answer is queued now because the question comes up during the later run.
  testenv::TestEnv::WriteFile(env_.MarkerDir() + platform::paths::DebugMarkerFileName(), "1");
  env_.WriteProgramFile(platform::paths::AppMarkerFileName(), "1");
  dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);  // "Enter DMode?"
}

void WindowFixture::InstallCompanionLibrary(int permission) {
  // A link to the one built library: every run of the test program shares one
  // loaded instance of it, whose state is reset here.
  const QString path = env_.ProgramDir() + QStringLiteral("PrtDll/PrtCommandsDll.so");
  QDir().mkpath(env_.ProgramDir() + QStringLiteral("PrtDll"));
  // QFile::link does not replace an existing entry, so a second install in the same program folder
  // fails here.
  ASSERT_TRUE(QFile::link(QStringLiteral(FAKE_CMDS_FULL), path));
  QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
  ASSERT_TRUE(library.load());
  // The reset comes before the permission is set, so that it cannot undo the new answer.
  reinterpret_cast<void (*)()>(library.resolve("Fake_Reset"))();
  reinterpret_cast<void (*)(std::int32_t)>(library.resolve("Fake_SetPermission"))(permission);
}

QString WindowFixture::CompanionCallLog() {
  // Loading the same file again yields the instance that is already in the process, so this reads
  // the log of the library the program called. If it cannot be loaded, the log is an empty string.
  QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
  return library.load() ? QString::fromLatin1(reinterpret_cast<const char* (*)()>(library.resolve("Fake_CallLog"))())
                        : QString();
}

void WindowFixture::RunWithPrinter(const QString& model, const PrinterBody& body,
                                   const std::function<void(program::SettingsStore&)>& beforeWindow) {
  testenv::SimDevice sim(testenv::ModelPersonality(model));
  // The factory must be in place before the program starts so that its connections reach the
  // simulator. Being declared after sim, it is withdrawn before the simulator goes.
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) { OnPrinter(window, sim, model, body); }, {}, beforeWindow);
}

void WindowFixture::RunWithPrinter(const QString& model, const sim::Personality& personality, const PrinterBody& body,
                                   const QStringList& args) {
  testenv::SimDevice sim(personality);
  platform::device::ScopedTransportFactory factory(sim.Factory());
  RunProgram([&](MainWindow& window) { OnPrinter(window, sim, model, body); }, args);
}

void WindowFixture::OnPrinter(MainWindow& window, testenv::SimDevice& sim, const QString& model,
                              const PrinterBody& body) {
  // Virtual time begins only here, with the window already built, and ends with this function; the
  // start-up itself runs on the clock that was set before.
  platform::VirtualClock clock;
  platform::ScopedClock scoped(clock);
  window.Models().SelectModelByName(model);
  window.Models().Combobox5Change();
  // Clearing after the model change drops the traffic and dialogs of the start-up and the
  // selection, so the body sees only what it causes itself.
  sim.Log().Clear();
  dialogs_.Clear();
  body(window, sim);
  EXPECT_EQ(sim.OpenConnections(), 0) << "the port was left open";
}

void WindowFixture::RunProgram(const std::function<void(MainWindow&)>& body, const QStringList& args,
                               const std::function<void(program::SettingsStore&)>& beforeWindow) {
  // The cast holds because the maker passed in the same call creates exactly this class.
  RunWith([] { return new MainWindow; }, [&body](QWidget& window) { body(static_cast<MainWindow&>(window)); }, args,
          beforeWindow);
}

void WindowFixture::RunCompactProgram(const std::function<void(mainwindow::CompactWindow&)>& body,
                                      const QStringList& args) {
  using mainwindow::CompactWindow;
  RunWith([] { return new CompactWindow(CompactWindow::Role::Program); },
          [&body](QWidget& window) { body(static_cast<CompactWindow&>(window)); }, args, {});
}

void WindowFixture::RunWith(const std::function<QWidget*()>& makeWindow, const std::function<void(QWidget&)>& body,
                            const QStringList& args,
                            const std::function<void(program::SettingsStore&)>& beforeWindow) {
  core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
  // The run's hooks hold this call's arguments; they go when it returns.
  const core::StartupHooks saved = hooks;
  // Has to come before createModelObjects is copied, so that the wrapper below calls the hook as
  // the program layer left it.
  program::RegisterProgramLayer();
  const auto createModelObjects = hooks.createModelObjects;
  hooks.createModelObjects = [&] {
    createModelObjects();
    // Runs after the original hook because the settings store has to exist by then. The test for
    // an empty function is needed, since calling one would throw.
    if (beforeWindow) beforeWindow(core::Context().Get<program::SettingsStore>());
  };
  // A window that deleted itself (closed with WA_DeleteOnClose) is not deleted again.
  QPointer<QWidget> window;
  hooks.createMainWindow = [&window, &makeWindow] { window = makeWindow(); };
  hooks.createPortDialogs = ports::ui::CreatePortDialogs;
  hooks.runMessageLoop = [&] {
    // Without a window there is no window destruction to free the global objects, so they are
    // freed here and the body is skipped.
    if (window == nullptr) {
      core::FreeGlobalObjects();
      return 0;
    }
    body(*window);
    // If the body already caused the window's deletion, the QPointer is null and this does
    // nothing.
    delete window;
    return 0;
  };
  core::ProgramMain(args);
  hooks = saved;
  // The switches outlive the run; with the flag cleared, the next run in this process decides
  // about debug mode afresh.
  core::Switches().debugModeDecided = false;
}
