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
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/ui/ProgressText.h"
#include "main_window/ModelSession.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/FirmwarePanel.h"
#include "main_window/ui/Navigation.h"
#include "main_window/ui/PortGroupAdapter.h"
#include "main_window/ui/PrinterPanel.h"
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
constexpr int kDeferredActionMs = 10;
constexpr int kFilesPageTickMs = 1;
constexpr int kTrimDelayMs = 1000;
constexpr int kWaitingWidth = 430;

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
  context.Free<ModelSession>();
  return context.Emplace<ModelSession>(context.Get<catalog::SelectedModel>(), context.Get<program::SettingsStore>(),
                                       context.Get<core::CommandsLibrary>(), context.Get<printer::Session>());
}

}  // namespace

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
  column->addWidget(BuildNavigation());
  column->addWidget(pnlUtility);
  clientWidthFloor_ = new QSpacerItem(kMinClientWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  column->addSpacerItem(clientWidthFloor_);

  auto* body = new QHBoxLayout;
  printerPanel = new PrinterPanel(portgroup::CreatePortGroup(*this), central);
  Combobox5 = printerPanel->Combobox5;
  workArea = new QStackedWidget(central);
  workArea->setMinimumSize(640, 480);
  pnlConfig = new ConfigPanel(workArea);
  pnlSystem = new SystemPanel(workArea);
  pnlDFU = new FirmwarePanel(workArea);
  for (const NavigationRow& row : NavigationRows()) {
    const QString name = QLatin1String(row.panel);
    if (name == pnlConfig->objectName()) workArea->addWidget(pnlConfig);
    else if (name == pnlSystem->objectName()) workArea->addWidget(pnlSystem);
    else if (name == pnlDFU->objectName()) workArea->addWidget(pnlDFU);
    else if (name == QLatin1String("pnlTest")) workArea->addWidget(pnlTest = new TestPanel(workArea));
    else workArea->addWidget(new WorkPanel(name, workArea));
  }
  body->addWidget(printerPanel);
  body->addWidget(workArea, 1);
  column->addLayout(body);

  pnlWaiting = new QLabel(central);
  pnlWaiting->setObjectName(QStringLiteral("pnlWaiting"));
  pnlWaiting->setAlignment(Qt::AlignCenter);
  pnlWaiting->setFrameShape(QFrame::Panel);
  pnlWaiting->setAutoFillBackground(true);
  pnlWaiting->setFixedHeight(41);
  pnlWaiting->hide();

  connect(Combobox5, &QComboBox::activated, this, [this] { Combobox5Change(); });
  connect(pnlSystem->cbbLanguageList, &QComboBox::activated, this, [this] { cbbLanguageListChange(); });
  // Checking a unit button that was not checked runs its handler, also when the parameter-file loader checks it.
  connect(pnlSystem->rdoInch, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rdoInchClick();
  });
  connect(pnlSystem->rdoMM, &QRadioButton::toggled, this, [this](bool on) {
    if (on) rdoMMClick();
  });
}

QWidget* MainWindow::BuildNavigation() {
  tlbUtility = new QToolBar(this);
  tlbUtility->setObjectName(QStringLiteral("tlbUtility"));
  tlbUtility->setMovable(false);
  pnlUtility = new QFrame(this);
  pnlUtility->setObjectName(QStringLiteral("pnlUtility"));
  auto* side = new QHBoxLayout(pnlUtility);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(1);
  for (const NavigationRow& row : NavigationRows()) {
    auto* tool = new QToolButton(tlbUtility);
    tool->setObjectName(QLatin1String(row.toolButton));
    tool->setCheckable(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolActions_ << tlbUtility->addWidget(tool);
    toolButtons_ << tool;
    connect(tool, &QToolButton::clicked, this, [this, tool] { TBClick(tool); });
    auto* twin = new QPushButton(pnlUtility);
    twin->setObjectName(QLatin1String(row.sideButton));
    side->addWidget(twin);
    sideButtons_ << twin;
    connect(twin, &QPushButton::clicked, this, [this, tool] { TBClick(tool); });
  }
  side->addStretch();
  return tlbUtility;
}

void MainWindow::BuildTimers() {
  StartupTimer = NamedTimer("StartupTimer", kStartupDelayMs, this);
  connect(StartupTimer, &QTimer::timeout, this, &MainWindow::OnStartupTimer);
  DeferredSetupTimer = NamedTimer("DeferredSetupTimer", kDeferredSetupMs, this);
  connect(DeferredSetupTimer, &QTimer::timeout, this, &MainWindow::OnDeferredSetupTimer);
  // One timer serves every model change: a change restarts it instead of making another.
  DeferredActionTimer = NamedTimer("DeferredActionTimer", kDeferredActionMs, this);
  connect(DeferredActionTimer, &QTimer::timeout, this, &MainWindow::OnDeferredActionTimer);
  // One timer serves every opening of the files panel: an opening restarts it.
  FilesPageTimer = NamedTimer("FilesPageTimer", kFilesPageTickMs, this);
  connect(FilesPageTimer, &QTimer::timeout, this, &MainWindow::OnFilesPageTimer);
  Timer2 = NamedTimer("Timer2", kTrimDelayMs, this);
  connect(Timer2, &QTimer::timeout, this, &MainWindow::Timer2Timer);
  Timer6 = NamedTimer("Timer6", 1, this);
  connect(Timer6, &QTimer::timeout, this, &MainWindow::Timer6Timer);
  // The transfer, console and hint timers of the pages; their owners start them.
  for (const char* name : {"Timer1", "Timer3", "Timer4", "Timer5", "timSend", "timHintTip", "timDFU"})
    NamedTimer(name, 1000, this)->setSingleShot(false);
  Timer2->start();
}

void MainWindow::MakeParts() {
  for (const WindowPartRegistration& registration : core::Context().Get<WindowPartRegistry>().Registrations()) {
    QWidget* host = registration.hostName == objectName() ? this : findChild<QWidget*>(registration.hostName);
    if (host == nullptr) {
      core::WriteLog(QStringLiteral("No host for a window part: ") + registration.hostName);
      continue;
    }
    QWidget* widget = registration.factory(*this);
    if (widget == nullptr) continue;
    AddToHost(*host, widget);
    if (auto* part = dynamic_cast<WindowPart*>(widget)) parts_ << part;
  }
  components_.Invalidate();
}

void MainWindow::InitOwnedObjects() {
  LoadLastReadInfo = true;
  LastReadPromptShown = false;
  SelectedModelIndex = -1;
  FileTypeImageIndex = 0;
  FileTypeTemplateIndex = 1;
  PaperSensorChangeEnabled = true;
  DevData.Reset();
  pnlTest->AlignRfidTestButton();
  pnlConfig->Button9->setVisible(core::Switches().FactoryMode());
  if (core::SharedTexts* texts = core::Context().Find<core::SharedTexts>())
    core::Language().langId = texts->GetStartupLanguageSwitch();
  pnlConfig->stbSS->setCurrentWidget(Component<QWidget>(QStringLiteral("tabComSet")));
  pnlUtility->hide();
  pnlWaiting->hide();
}

void MainWindow::ShowWaiting() {
  core::ShowProgressText(centralWidget(), pnlWaiting, kWaitingWidth,
                         core::SharedText(QStringLiteral("Lang_Word_WaitReadPrtBasicInfo")));
}

void MainWindow::HideWaiting() { core::HideProgressText(); }

void MainWindow::EnableDeferredSetup() { DeferredSetupTimer->start(); }

void MainWindow::OnDeferredSetupTimer() {
  DeferredSetupTimer->stop();
  ForEachPart([](WindowPart& part) { part.DeferredSetup(); });
}

void MainWindow::OnDeferredActionTimer() {
  DeferredActionTimer->stop();
  ForEachPart([](WindowPart& part) { part.AfterModelChange(); });
}

void MainWindow::Timer2Timer() {
  Timer2->stop();
  malloc_trim(0);  // hands freed start-up memory back to the system, once
  platform::Clock().ProcessEvents();
}

void MainWindow::Timer6Timer() { Timer6->stop(); }

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void MainWindow::FormShow() { printerPanel->btnGetState->setFocus(); }

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void MainWindow::FormActivate() {
  // While a read-all runs and counts, the window keeps behind the others. The
  // count outlives the read (a page's Read adds to it), so it alone decides nothing.
  const config::ReadProgress& reads = core::Context().Get<config::ReadProgress>();
  if (!reads.ReadAllFinished() && reads.Tally().Count() != 0) lower();
}

}  // namespace mainwindow
