/*
 * Puts the command console, the developer tools and the About button's handler into the main
 * window. The console reports when it becomes busy or idle, and its part responds by disabling
 * other controls through the window's lock list and later restoring them. The other two parts
 * connect an action and a button to windows shown on demand. Release ends the console's lock and
 * frees the developer windows.
 */
#include "parts/service/ServiceWindowParts.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "downloads/ui/UiLock.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/WindowParts.h"
#include "program/ProgramListContext.h"
#include "service/ui/CommandConsolePage.h"
#include "service/ui/DeveloperWindows.h"
#include "parts/service/ServiceDialogOpeners.h"
#include "service/ui/ServiceToolOpeners.h"

namespace service::ui {

namespace {

// What the console keeps away from the port while it exchanges or repeats:
// the navigation, the printer panel (model and port) and the developer windows.
const char* const kLockedByConsole[] = {"tlbUtility", "pnlUtility", "pnlPrinter"};

// The console's timers that the window keeps for it.
ConsoleTimers WindowTimers(const mainwindow::MainWindow& window) {
  const auto timer = [&window](const char* name) {
    // Only direct children are searched, so a timer of the same name deeper in the window is not
    // taken by mistake. A missing timer comes back as null.
    return window.findChild<QTimer*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
  };
  return {timer("timSend"), timer("timHintTip")};
}

class CommandConsolePart : public CommandConsolePage, public mainwindow::WindowPart {
 public:
  // The base class is built before window_ is set, so the timers must be fetched from the
  // parameter.
  explicit CommandConsolePart(mainwindow::MainWindow& window)
      : CommandConsolePage(nullptr, WindowTimers(window)), window_(window) {
    connect(this, &CommandConsolePage::BusyChanged, this, &CommandConsolePart::LockWindow);
  }

  void ApplyLanguage() override { CommandConsolePage::ApplyLanguage(); }
  void ApplyModel() override { CommandConsolePage::ApplyModel(); }
  // A model change reads the printer's command language on the open port.
  printer::Status ReadCommandLanguage() override { return program::GetPPl(program::ProgramCommandLanguageEnv()); }
  void Release() override {
    CommandConsolePage::Release();
    // Ends a lock that is still held, in case the page's release brought no idle signal. Without a
    // lock this call does nothing.
    LockWindow(false);
  }

 private:
  void LockWindow(bool busy) {
    downloads::UiLockList& locks = downloads::UiLockList::Of(&window_);
    if (!busy) {
      // Restores only after a lock made here. The list is looked up by window rather than owned by
      // this part, so an unmatched restore could touch entries that others have added.
      if (locked_) locks.RestoreUiLockControls();
      locked_ = false;
      return;
    }
    // A repeated busy signal must not record the controls again: they are disabled by now, so they
    // would be stored as disabled and stay that way after the restore.
    if (locked_) return;
    QList<QWidget*> controls;
    for (const char* name : kLockedByConsole)
      if (auto* control = window_.findChild<QWidget*>(QLatin1String(name))) controls << control;
    // Searched for at lock time, not in the constructor, because the part that creates
    // DeveloperWindows is registered after the console.
    if (auto* developer = window_.findChild<DeveloperWindows*>()) controls << developer->Existing();
    // Records every state before anything is disabled. isEnabled() is also false when a parent is
    // disabled, so disabling a panel first would falsify the entry of a control inside it. A
    // control that was already off is stored as false.
    for (QWidget* control : controls) locks.AddUiLockEntry(control, control->isEnabled());
    locks.DisableUiLockControls();
    locked_ = true;
  }

  mainwindow::MainWindow& window_;
  bool locked_ = false;
};

// The developer windows and the test menu's kept tool window, the hexadecimal
// converter, which follows the window's language while it is open.
class DeveloperToolsPart : public QWidget, public mainwindow::WindowPart {
 public:
  // The action is a child of the window and may outlive this part, whereas the developer windows
  // object is a child of the part. As the receiver of the connection, that object ends it when
  // destroyed.
  explicit DeveloperToolsPart(mainwindow::MainWindow& window)
      : window_(window), windows_(new DeveloperWindows(this)), opener_(new QAction(&window)) {
    setObjectName(QStringLiteral("DeveloperTools"));
    opener_->setObjectName(QStringLiteral("mitemFrmTestMain"));
    connect(opener_, &QAction::triggered, windows_, &DeveloperWindows::ShowFrmTestMain);
  }

  void ApplyLanguage() override {
    opener_->setText(core::LangCurrentText("mitemFrmTestMain"));
    ApplyHexConverterLanguage(&window_);
  }

  void StartupTimerFired() override {
    if (core::EnvironmentDebugMode()) windows_->ShowFrmTestMain();
  }
  // Frees the windows when the part is released instead of leaving them until its destructor runs.
  void Release() override { windows_->FreeAll(); }

 private:
  mainwindow::MainWindow& window_;
  DeveloperWindows* windows_;
  QAction* opener_;
};

// Hidden: connects the system panel's About button to the About box.
class AboutOpenerPart : public QWidget, public mainwindow::WindowPart {
 public:
  explicit AboutOpenerPart(mainwindow::MainWindow& window) {
    setObjectName(QStringLiteral("AboutOpener"));
    hide();
    // Without the button nothing is connected. Passing this part as the context removes the
    // connection when the part is destroyed, so the handler never outlasts it.
    if (auto* btnAbout = window.findChild<QPushButton*>(QStringLiteral("btnAbout")))
      connect(btnAbout, &QPushButton::clicked, this, [&window] { ShowAbout(&window); });
  }
};

}  // namespace

void RegisterServiceParts() {
  using mainwindow::MainWindow;
  RegisterServiceDialogOpeners();
  mainwindow::RegisterWindowPart(QStringLiteral("pnlCT"),
                                 [](MainWindow& w) -> QWidget* { return new CommandConsolePart(w); });
  mainwindow::RegisterWindowPart(QStringLiteral("pnlCT"),
                                 [](MainWindow& w) -> QWidget* { return new DeveloperToolsPart(w); });
  mainwindow::RegisterWindowPart(QStringLiteral("pnlAbout"),
                                 [](MainWindow& w) -> QWidget* { return new AboutOpenerPart(w); });
}

}  // namespace service::ui
