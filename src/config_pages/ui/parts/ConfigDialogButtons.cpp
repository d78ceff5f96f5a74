/*
 * Connects the configuration panel's dialog buttons to the openers kept in the shared
 * ConfigAreaDialogs. The openers are looked up at each click, so one that is set later is picked
 * up without connecting again. EnableAvailable greys out the buttons that have nothing to open,
 * and Button9 also has the printer identified again after its dialog succeeds.
 */
#include "config_pages/ui/parts/ConfigDialogButtons.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "config_pages/ParamAccess.h"
#include "core/AppContext.h"
#include "main_window/ConfigAreaDialogs.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"

namespace config::ui {
namespace {

constexpr int kMenuDropPx = 10;
constexpr int kRefreshDelayMs = 1000;

mainwindow::ConfigAreaDialogs& Dialogs() { return core::Context().Get<mainwindow::ConfigAreaDialogs>(); }

void Open(const std::function<void()>& opener) {
  if (opener) opener();
}

}  // namespace

// The window is also the QObject parent, so it deletes this object.
ConfigDialogButtons::ConfigDialogButtons(mainwindow::MainWindow& window) : QObject(&window), window_(window) {
  mainwindow::ConfigPanel* panel = window.pnlConfig;
  connect(panel->btnAdvancedSettings, &QPushButton::clicked, this, &ConfigDialogButtons::btnAdvancedSettingsClick);
  connect(panel->btnMore, &QPushButton::clicked, this, &ConfigDialogButtons::btnMoreClick);
  connect(panel->btnRTC, &QPushButton::clicked, this, &ConfigDialogButtons::btnRTCClick);
  connect(panel->btnScreen, &QPushButton::clicked, this, &ConfigDialogButtons::btnScreenClick);
  connect(panel->Button9, &QPushButton::clicked, this, &ConfigDialogButtons::Button9Click);
}

// Takes a snapshot: a button stays as it is when an opener or the menu appears later, until this
// runs again.
void ConfigDialogButtons::EnableAvailable() {
  const mainwindow::ConfigAreaDialogs& dialogs = Dialogs();
  mainwindow::ConfigPanel* panel = window_.pnlConfig;
  panel->btnAdvancedSettings->setEnabled(static_cast<bool>(dialogs.advancedSettings));
  panel->btnRTC->setEnabled(static_cast<bool>(dialogs.printerClock));
  panel->btnScreen->setEnabled(static_cast<bool>(dialogs.screenFiles));
  panel->Button9->setEnabled(static_cast<bool>(dialogs.factoryIdentity));
  panel->btnMore->setEnabled(window_.findChild<QMenu*>(QStringLiteral("PMenuMore")) != nullptr);
}

void ConfigDialogButtons::btnAdvancedSettingsClick() { Open(Dialogs().advancedSettings); }

void ConfigDialogButtons::btnRTCClick() { Open(Dialogs().printerClock); }

void ConfigDialogButtons::btnScreenClick() { Open(Dialogs().screenFiles); }

void ConfigDialogButtons::btnMoreClick() {
  if (auto* menu = window_.findChild<QMenu*>(QStringLiteral("PMenuMore")))
    menu->popup(QCursor::pos() + QPoint(0, kMenuDropPx));
}

void ConfigDialogButtons::Button9Click() {
  // A copy, so the callable stays whole while its dialog is open even if the shared entry is
  // replaced.
  const std::function<bool()> dialog = Dialogs().factoryIdentity;
  if (!dialog) return;
  {
    // The dialog works with the protocol of the printer connected now.
    ScopedCurrentPort port;
    // The block ends right after this call, so the scoped port is given up before the dialog
    // opens.
    DetectParamProtocol();
  }
  // False skips the refresh: no waiting display and no new identification.
  if (!dialog()) return;
  window_.ShowWaiting();
  // The waiting display stays up for the 1000 ms until the callback runs. The window may be gone
  // by then, and the QPointer then reads as null.
  QPointer<mainwindow::MainWindow> window(&window_);
  QTimer::singleShot(kRefreshDelayMs, this, [window] {
    if (!window) return;
    window->IdentifyConnectedPrinter();
    window->HideWaiting();
  });
}

}  // namespace config::ui
