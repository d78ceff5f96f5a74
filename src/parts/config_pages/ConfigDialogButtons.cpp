/*
 * Connects four buttons of the configuration panel to dialogs that are opened by registered name.
 * Three of them simply open their dialog. Button9 first settles the parameter protocol over the
 * current port, and after a successful dialog it reads the printer's identity again behind the
 * waiting panel.
 */
#include "parts/config_pages/ConfigDialogButtons.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "catalog/SelectedModel.h"
#include "config_pages/ParamAccess.h"
#include "core/AppContext.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/DialogOpeners.h"
#include "main_window/ui/MainWindow.h"
#include "printer_io/Connection.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"

namespace config::ui {
namespace {

constexpr int kRefreshDelayMs = 1000;

// These names are the keys for both Has and Open, so they must match the registered names exactly.
const QString kAdvancedSettings = QStringLiteral("TfrmAdvancedSettings");
const QString kPrinterClock = QStringLiteral("Tfrm_RTC");
const QString kScreenFiles = QStringLiteral("Tfrm_Screen");
const QString kFactoryIdentity = QStringLiteral("TForm5");

}  // namespace

// The window is the QObject parent, so it deletes this object, and the window reference stays
// usable for as long as the buttons can call in.
ConfigDialogButtons::ConfigDialogButtons(mainwindow::MainWindow& window) : QObject(&window), window_(window) {
  mainwindow::ConfigPanel* panel = &window.Config();
  connect(panel->btnAdvancedSettings, &QPushButton::clicked, this, &ConfigDialogButtons::btnAdvancedSettingsClick);
  connect(panel->btnRTC, &QPushButton::clicked, this, &ConfigDialogButtons::btnRTCClick);
  connect(panel->btnScreen, &QPushButton::clicked, this, &ConfigDialogButtons::btnScreenClick);
  connect(panel->Button9, &QPushButton::clicked, this, &ConfigDialogButtons::Button9Click);
}

// Takes the registrations as they are at the time of the call; a dialog registered later needs
// another call to enable its button.
void ConfigDialogButtons::EnableAvailable() {
  const mainwindow::DialogOpeners& openers = mainwindow::Openers();
  mainwindow::ConfigPanel* panel = &window_.Config();
  panel->btnAdvancedSettings->setEnabled(openers.Has(kAdvancedSettings));
  panel->btnRTC->setEnabled(openers.Has(kPrinterClock));
  panel->btnScreen->setEnabled(openers.Has(kScreenFiles));
  panel->Button9->setEnabled(openers.Has(kFactoryIdentity));
}

void ConfigDialogButtons::btnAdvancedSettingsClick() { mainwindow::Openers().Open(kAdvancedSettings, &window_); }

void ConfigDialogButtons::btnRTCClick() { mainwindow::Openers().Open(kPrinterClock, &window_); }

void ConfigDialogButtons::btnScreenClick() { mainwindow::Openers().Open(kScreenFiles, &window_); }

void ConfigDialogButtons::Button9Click() {
  // Tested before connecting, so the port is left alone when there is no dialog to open.
  if (!mainwindow::Openers().Has(kFactoryIdentity)) return;
  {
    // The dialog works with the protocol of the printer connected now; a probe
    // that gets no answer still yields the key protocol, which is kept too.
    const printer::Connection port = printer::ConnectCurrentPort();
    // Other work holds the port (its notice was shown): a probe now would
    // talk inside that work's stream, and its answer is not this printer's.
    if (port.OpenStatus().Code() == printer::PortHeldByTransfer) return;
    const catalog::ProfilePtr model = core::Context().Get<catalog::SelectedModel>().Profile();
    // Must come before the dialog opens, because the dialog works with the protocol kept here.
    TakeParamProtocol(*model);
  }
  // The connection object went out of scope with the block above, so it no longer exists while the
  // dialog runs. A false result ends here, with no waiting panel and no refresh.
  if (!mainwindow::Openers().Open(kFactoryIdentity, &window_)) return;
  window_.ShowWaiting();
  // The callback runs a second later, when the window may be gone; the guarded pointer is then
  // null and the callback does nothing.
  QPointer<mainwindow::MainWindow> window(&window_);
  QTimer::singleShot(kRefreshDelayMs, this, [window] {
    if (!window) return;
    // The panel is hidden only after this call returns, so it stays up for the delay and the call
    // together.
    window->Records().IdentifyConnectedPrinter();
    window->HideWaiting();
  });
}

}  // namespace config::ui
