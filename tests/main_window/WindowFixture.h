#pragma once
// A whole program run around the main window: private folders holding a copy
// of the shipped resources, an Option.ini naming the edition, scripted dialogs,
// and the start-up order of the program with the window made by the
// main-window layer. Body runs while the window exists; the window is then
// destroyed, which frees the global objects, as closing it does.
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace mainwindow {
class CompactWindow;
class MainWindow;
class ModelSession;
}
namespace catalog {
class SelectedModel;
}
namespace program {
class SettingsStore;
}
namespace testenv {
class SimDevice;
}
namespace sim {
struct Personality;
}
using mainwindow::MainWindow;

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteOption(const QString& oemCo, const QString& toolType = QStringLiteral("Norvo"));
  // Makes the run offer debug mode and answers its question with yes.
  void EnterDebugMode();
  // Puts the stand-in companion library into the program folder; its
  // permission answer is Permission.
  void InstallCompanionLibrary(int permission);
  // What the stand-in library was asked since it was installed.
  static QString CompanionCallLog();

  // BeforeWindow runs once the settings store exists (it may prepare the
  // settings files); Body while the window exists.
  void RunProgram(const std::function<void(MainWindow&)>& body, const QStringList& args = {},
                  const std::function<void(program::SettingsStore&)>& beforeWindow = {});
  // RunProgram with Model selected on the simulated printer that plays
  // Personality (the model's own in the first form), on virtual time; the
  // printer's log and the dialogs start empty, and Body must leave the port
  // closed.
  using PrinterBody = std::function<void(MainWindow&, testenv::SimDevice&)>;
  void RunWithPrinter(const QString& model, const PrinterBody& body,
                      const std::function<void(program::SettingsStore&)>& beforeWindow = {});
  void RunWithPrinter(const QString& model, const sim::Personality& personality, const PrinterBody& body,
                      const QStringList& args = {});
  // The same with the compact window as the program's window.
  void RunCompactProgram(const std::function<void(mainwindow::CompactWindow&)>& body, const QStringList& args = {});

  // The run's objects in the context.
  static catalog::SelectedModel& Selected();
  static program::SettingsStore& Settings();
  static mainwindow::ModelSession& Session();

  // A component of the window by its name.
  template <typename Widget>
  static Widget* Find(MainWindow& window, const char* name);
  // The user picks the language of Lcid in the system panel's list.
  static void ChooseLanguage(MainWindow& window, const QString& lcid);

  // Runs the program with the window MakeWindow makes; Body runs while it exists.
  void RunWith(const std::function<QWidget*()>& makeWindow, const std::function<void(QWidget&)>& body,
               const QStringList& args, const std::function<void(program::SettingsStore&)>& beforeWindow);

  // Body on the window with Model selected, on virtual time (RunWithPrinter).
  void OnPrinter(MainWindow& window, testenv::SimDevice& sim, const QString& model, const PrinterBody& body);

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs dialogScope_{dialogs_};
  // Our own modal dialogs (the developer's test configuration) are cancelled.
  platform::ui::ScopedModalHandler modals_{[](QDialog&) { return 0; }};
};

#include "main_window/ui/MainWindow.h"

template <typename Widget>
Widget* WindowFixture::Find(MainWindow& window, const char* name) {
  return window.findChild<Widget*>(QLatin1String(name));
}
