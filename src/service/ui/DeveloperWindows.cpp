/*
 * Owns two lazily made windows and links them: the test window's callback opens the key console,
 * and the program's log sink feeds the test window. The sink is set when the test window is made
 * and removed before that window is destroyed.
 */
#include "service/ui/DeveloperWindows.h"

#include <QPointer>

#include "core/AppContext.h"
#include "core/TestWindowLog.h"
#include "platform/GuiThread.h"
#include "service/ui/DeveloperTestWindow.h"
#include "service/ui/WlanKeyConsole.h"

namespace service::ui {

DeveloperWindows::DeveloperWindows(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("DeveloperWindows"));
}

DeveloperWindows::~DeveloperWindows() { FreeAll(); }

DeveloperTestWindow& DeveloperWindows::CreateFrmTestMain() {
  if (!testWindow_) {
    testWindow_ = std::make_unique<DeveloperTestWindow>([this] { ShowFrmCommands(); });
    // The sink holds a QPointer, which turns null with the window, so a line posted earlier but
    // run after the window has gone is dropped.
    core::Context().Get<core::TestWindowLog>().SetSink([window = QPointer(testWindow_.get())](const QString& text) {
      // The log is the window's: a line from a worker is added on the GUI thread.
      const auto add = [window, text] {
        if (window) window->AddLog(text);
      };
      if (platform::IsGuiThread()) add();
      else platform::PostToGuiThread(add);
    });
  }
  return *testWindow_;
}

WlanKeyConsole& DeveloperWindows::CreateFrmCommands() {
  if (!commands_) commands_ = std::make_unique<WlanKeyConsole>();
  return *commands_;
}

void DeveloperWindows::ShowFrmTestMain() {
  DeveloperTestWindow& window = CreateFrmTestMain();
  window.show();
  window.raise();
}

void DeveloperWindows::ShowFrmCommands() {
  WlanKeyConsole& window = CreateFrmCommands();
  window.show();
  window.raise();
}

void DeveloperWindows::FreeFrmCommands() { commands_.reset(); }

void DeveloperWindows::FreeFrmTestMain() {
  if (!testWindow_) return;
  // Find may return null, so freeing also works without a log object. Destroying the window
  // afterwards finishes a template delete still waiting in it.
  if (core::TestWindowLog* log = core::Context().Find<core::TestWindowLog>()) log->SetSink({});
  testWindow_.reset();
}

void DeveloperWindows::FreeAll() {
  FreeFrmCommands();
  FreeFrmTestMain();
}

QList<QWidget*> DeveloperWindows::Existing() const {
  QList<QWidget*> windows;
  if (testWindow_) windows << testWindow_.get();
  if (commands_) windows << commands_.get();
  return windows;
}

}  // namespace service::ui
