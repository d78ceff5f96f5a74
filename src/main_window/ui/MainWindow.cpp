// The main window's components, its owned objects, navigation and events.
#include "main_window/ui/MainWindow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <malloc.h>

#include "catalog/SelectedModel.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/PrinterBusy.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/Notice.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/ui/ProgressText.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/LanguageSelector.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/PrinterPanel.h"
#include "main_window/ui/PrinterPanelPart.h"
#include "main_window/ui/SystemPanel.h"
#include "main_window/ui/TestPanel.h"
#include "main_window/ui/WindowParts.h"
#include "printer_io/Session.h"
#include "program/SettingsStore.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

namespace mainwindow {

namespace {

constexpr int kStartupDelayMs = 500;
constexpr int kDeferredSetupMs = 10;
constexpr int kTrimDelayMs = 1000;
constexpr int kWaitingWidth = 430;

// Makes a stopped one-shot timer that its owner deletes. The object name lets other code find it
// with findChild; starting it is left to the caller.
QTimer* NamedTimer(const char* name, int intervalMs, QObject* owner) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(intervalMs);
  timer->setSingleShot(true);
  return timer;
}

// Each window runs a model session of its own.
ModelSession& StartModelSession() {
  core::AppContext& context = core::Context();
  // The context holds one session, so that of an earlier window goes before the new one is built.
  // The window keeps only a reference, which ends with the context's object.
  context.Free<ModelSession>();
  return context.Emplace<ModelSession>(context.Get<catalog::SelectedModel>(), context.Get<program::SettingsStore>(),
                                       context.Get<core::CommandsLibrary>(), context.Get<printer::Session>());
}

}  // namespace

// The order of the steps matters. MakeParts looks hosts up by object name, so the window's own
// name and the panels must exist first. InitOwnedObjects uses printerPart_, which BuildComponents
// leaves null, so InitFormDefaults has to run before it. StartUp comes last, when components,
// timers and parts are all in place.
MainWindow::MainWindow() : session_(StartModelSession()) {
  const core::LangReadPass languagePass;  // the captions, pages and rules read hundreds of texts
  setObjectName(QStringLiteral("frmSetTool"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildComponents();
  BuildTimers();
  MakeParts();
  InitFormDefaults();
  InitOwnedObjects();
  StartUp();
}

MainWindow::~MainWindow() {
  try {
    FreeOwnedObjects();
  } catch (const std::exception& e) {
    // Nothing may leave a destructor: the tagged failure is shown instead.
    platform::ShowError(QString(), QStringLiteral("ERRNO:20200718_211401,") + QString::fromUtf8(e.what()));
  }
}

void MainWindow::BuildComponents() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  // The window keeps the size its content asks for (a single border, no maximising).
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  navigation_ = new NavigationBars(*this, *column);

  auto* body = new QHBoxLayout;
  // The callback walks parts_ at the time of the change, not now: until MakeParts has filled the
  // list, a printer change reaches no part.
  QWidget* portGroup =
      portgroup::CreatePortGroup(*this, [this] { ForEachPart([](WindowPart& part) { part.PrinterChanged(); }); });
  printerPanel_ = new PrinterPanel(portGroup, central);
  workArea_ = new QStackedWidget(central);
  workArea_->setMinimumSize(640, 480);
  pnlConfig_ = new ConfigPanel(workArea_);
  pnlSystem_ = new SystemPanel(workArea_);
  pnlDFU_ = new FirmwarePanel(workArea_);
  // Each row of the navigation table adds its page here, so the order of the stack follows the
  // table. A panel name without a class of its own gets a plain WorkPanel. The test panel is
  // created only when its row is met, and InitOwnedObjects dereferences pnlTest_, so the table
  // must keep a "pnlTest" row.
  for (const NavigationRow& row : NavigationRows()) {
    const QString name = QLatin1String(row.panel);
    if (name == pnlConfig_->objectName()) workArea_->addWidget(pnlConfig_);
    else if (name == pnlSystem_->objectName()) workArea_->addWidget(pnlSystem_);
    else if (name == pnlDFU_->objectName()) workArea_->addWidget(pnlDFU_);
    else if (name == QLatin1String("pnlTest")) workArea_->addWidget(pnlTest_ = new TestPanel(workArea_));
    else workArea_->addWidget(new WorkPanel(name, workArea_));
  }
  body->addWidget(printerPanel_);
  body->addWidget(workArea_, 1);
  column->addLayout(body);

  // Belongs to the central widget but to no layout, so showing or hiding it does not shift the
  // panels.
  pnlWaiting_ = new QLabel(central);
  pnlWaiting_->setObjectName(QStringLiteral("pnlWaiting"));
  pnlWaiting_->setAlignment(Qt::AlignCenter);
  pnlWaiting_->setFrameShape(QFrame::Panel);
  pnlWaiting_->setAutoFillBackground(true);
  pnlWaiting_->setFixedHeight(41);
  pnlWaiting_->hide();

  // These objects are handed widgets or fetch them from the window while being constructed: the
  // model selector takes Combobox5, and the language selector connects to the system panel's
  // cbbLanguageList. They must therefore follow the panels.
  models_ = new ModelSelector(*this, session_, *printerPanel_->Combobox5);
  languages_ = new LanguageSelector(*this);
  systemPart_ = new SystemPanelPart(*this);
  records_ = new StartupRecordsPart(*this, session_);
  adjustments_ = new PageAdjustments(*this);
}

void MainWindow::BuildTimers() {
  startupTimer_ = NamedTimer("StartupTimer", kStartupDelayMs, this);
  connect(startupTimer_, &QTimer::timeout, this, &MainWindow::OnStartupTimer);
  deferredSetupTimer_ = NamedTimer("DeferredSetupTimer", kDeferredSetupMs, this);
  connect(deferredSetupTimer_, &QTimer::timeout, this, &MainWindow::OnDeferredSetupTimer);
  trimTimer_ = NamedTimer("Timer2", kTrimDelayMs, this);
  connect(trimTimer_, &QTimer::timeout, this, &MainWindow::Timer2Timer);
  timer6_ = NamedTimer("Timer6", 1, this);
  connect(timer6_, &QTimer::timeout, this, &MainWindow::Timer6Timer);
  // The transfer, console and hint timers of the pages; their owners start them.
  for (const char* name : {"Timer1", "Timer3", "Timer4", "Timer5", "timSend", "timHintTip", "timDFU"})
    NamedTimer(name, 1000, this)->setSingleShot(false);
  // The only timer started in this function; its timeout is delivered once events are processed,
  // at the earliest a second from now.
  trimTimer_->start();
}

void MainWindow::MakeParts() {
  for (const WindowPartRegistration& registration : core::Context().Get<WindowPartRegistry>().Registrations()) {
    // findChild searches descendants only, so a part hosted by the window itself needs the name
    // comparison. An unknown host is logged and its part skipped; the remaining registrations
    // still run.
    QWidget* host = registration.hostName == objectName() ? this : findChild<QWidget*>(registration.hostName);
    if (host == nullptr) {
      core::WriteLog(QStringLiteral("No host for a window part: ") + registration.hostName);
      continue;
    }
    QWidget* widget = registration.factory(*this);
    // A factory may return null to add nothing, which is passed over without a log entry.
    if (widget == nullptr) continue;
    AddToHost(*host, widget);
    // Only widgets that also implement WindowPart receive the window's events through ForEachPart;
    // others are merely placed in their host.
    if (auto* part = dynamic_cast<WindowPart*>(widget)) parts_ << part;
  }
  // The parts have added widgets, so anything the index gathered earlier is out of date and
  // Component() must look again.
  components_.Invalidate();
}

void MainWindow::InitOwnedObjects() {
  printerPart_->DevData().Reset();
  pnlTest_->AlignRfidTestButton();
  pnlConfig_->Button9->setVisible(core::Switches().FactoryMode());
  if (core::SharedTexts* texts = core::Context().Find<core::SharedTexts>())
    core::Language().langId = texts->GetStartupLanguageSwitch();
  pnlConfig_->stbSS->setCurrentWidget(Component<QWidget>(QStringLiteral("tabComSet")));
  pnlWaiting_->hide();
}

void MainWindow::ShowWaiting() {
  core::ShowProgressText(centralWidget(), pnlWaiting_, kWaitingWidth,
                         core::SharedText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
}

void MainWindow::HideWaiting() { core::HideProgressText(); }

bool MainWindow::PrinterBusyNow() { return core::Context().Get<config::PrinterBusy>().Busy(); }

// True means the caller must abandon its action. The choice is put back before the notice appears,
// so the user already sees the old value while reading it; the language selector, for example,
// returns to currentIndex_ this way.
bool MainWindow::RefusedWhilePrinterBusy(const std::function<void()>& keep) {
  if (!printer::CurrentSession().PortInUseElsewhere() && !PrinterBusyNow()) return false;
  if (keep) keep();
  core::PresentNotice(core::TransferRunningNotice(), core::NoticeTexts(core::Language()));
  return true;
}

// Starting a running timer restarts it, so calls close together merge: requests at 0 and 6 ms give
// one set-up at about 16 ms.
void MainWindow::EnableDeferredSetup() { deferredSetupTimer_->start(); }

void MainWindow::OnDeferredSetupTimer() {
  // The timer is one-shot and already idle after a timeout; stopping it matters when the method is
  // called directly, as it then drops a pending run.
  deferredSetupTimer_->stop();
  ForEachPart([](WindowPart& part) { part.DeferredSetup(); });
}

void MainWindow::Timer2Timer() {
  trimTimer_->stop();
  malloc_trim(0);  // hands freed start-up memory back to the system, once
  platform::Clock().ProcessEvents();
}

void MainWindow::Timer6Timer() { timer6_->stop(); }

// Runs at every showing, not just the first, so the focus returns to btnGetState each time.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void MainWindow::FormShow() { printerPanel_->btnGetState->setFocus(); }

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends ActivationChange both when the window gains and when it loses activation;
  // isActiveWindow keeps only the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void MainWindow::FormActivate() {
  // While a read-all runs and counts, the window keeps behind the others. The
  // count outlives the read (a page's Read adds to it), so it alone decides nothing.
  const config::ReadProgress& reads = core::Context().Get<config::ReadProgress>();
  // Both conditions must hold. With a read-all running and a count of 3 the window is lowered;
  // with the count still 0, or with 3 left over from a finished read, it stays where it is.
  if (!reads.ReadAllFinished() && reads.Tally().Count() != 0) lower();
}

}  // namespace mainwindow
