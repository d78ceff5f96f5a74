// Navigation between the work panels, the printer queries of the panels that
// show the printer's files, and the arrangement of the button bars and the
// window's width per UI language.
#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QLayout>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <optional>
#include <utility>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/ParamAccess.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "main_window/ButtonBars.h"
#include "main_window/ui/ConfigPanel.h"
#include "main_window/ui/MainWindow.h"
#include "main_window/ui/NavigationBars.h"
#include "main_window/ui/Navigation.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/PrinterIoTexts.h"
#include "printer_io/Session.h"

namespace mainwindow {

namespace {

// Fetched anew at each call, so a model selected since the last click counts at the next one.
catalog::ProfilePtr CurrentModel() { return core::Context().Get<catalog::SelectedModel>().Profile(); }

// The version-probe models take their protocol from the printer's version
// reply; false when the line failed under it (already said).
bool DetectProtocolOfProbeModels() {
  // For a model whose protocol is not decided by the version, the left side is already true and
  // the printer is not asked.
  const catalog::ProfilePtr model = CurrentModel();
  return !model->Protocol().versionDecidesProtocol || TakeParamProtocol(*model).has_value();
}

// The parts' storage figures; false when the line failed under them (said once).
bool ReadStorageOnce(MainWindow& window) { return window.AskPartsOnce(&WindowPart::ReadStorage); }

// Short, but enough to let the opening return to the event loop with its panel in front before the
// tick talks to the printer.
constexpr int kFilesPageTickMs = 1;

// Matches tool button names only; a side twin or a button outside the table gives null, which
// TBClick ignores.
const NavigationRow* RowOf(const QAbstractButton* toolButton) {
  for (const NavigationRow& row : NavigationRows())
    if (toolButton->objectName() == QLatin1String(row.toolButton)) return &row;
  return nullptr;
}

}  // namespace

// Builds one tool button and one twin per table row. The three button lists fill in step, so one
// index means the same panel in each of them; ArrangeToolButtons depends on that.
NavigationBars::NavigationBars(MainWindow& window, QVBoxLayout& column) : QObject(&window), window_(window) {
  tlbUtility_ = new QToolBar(&window_);
  tlbUtility_->setObjectName(QStringLiteral("tlbUtility"));
  tlbUtility_->setMovable(false);
  pnlUtility_ = new QFrame(&window_);
  pnlUtility_->setObjectName(QStringLiteral("pnlUtility"));
  auto* side = new QHBoxLayout(pnlUtility_);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(1);
  for (const NavigationRow& row : NavigationRows()) {
    auto* tool = new QToolButton(tlbUtility_);
    tool->setObjectName(QLatin1String(row.toolButton));
    tool->setCheckable(true);
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The action is kept because a widget placed in a tool bar is shown and hidden through its
    // action, not through the widget itself.
    toolActions_ << tlbUtility_->addWidget(tool);
    toolButtons_ << tool;
    connect(tool, &QToolButton::clicked, this, [this, tool] { TBClick(tool); });
    auto* twin = new QPushButton(pnlUtility_);
    twin->setObjectName(QLatin1String(row.sideButton));
    side->addWidget(twin);
    sideButtons_ << twin;
    // The twin passes the tool button, not itself: the row lookup and the checked state both work
    // on tool buttons.
    connect(twin, &QPushButton::clicked, this, [this, tool] { TBClick(tool); });
  }
  side->addStretch();
  column.addWidget(tlbUtility_);
  column.addWidget(pnlUtility_);
  pnlUtility_->hide();  // the rules show the bar of the UI language
  // With no height and a fixed width, this spacer takes no room but keeps the column from getting
  // narrower than the bars need.
  clientWidthFloor_ = new QSpacerItem(kMinClientWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  column.addSpacerItem(clientWidthFloor_);
  // One timer serves every opening of the files panel: an opening restarts it.
  filesPageTimer_ = new QTimer(this);
  filesPageTimer_->setObjectName(QStringLiteral("FilesPageTimer"));
  filesPageTimer_->setInterval(kFilesPageTickMs);
  filesPageTimer_->setSingleShot(true);
  connect(filesPageTimer_, &QTimer::timeout, this, &NavigationBars::OnFilesPageTimer);
}

void NavigationBars::ShowFirstPanel() { TBClick(toolButtons_.front()); }

void NavigationBars::Release() {
  // Stopped before the port is dropped, so no tick can run afterwards and ask the printer without
  // the port it counts on.
  filesPageTimer_->stop();
  filesPagePort_.reset();  // its tick will not come
}

// Both bars end up here. The row's query picks the opening routine, and each routine decides
// whether the panel comes forward before or after the printer is asked.
void NavigationBars::TBClick(QAbstractButton* toolButton) {
  const NavigationRow* row = RowOf(toolButton);
  if (row == nullptr) return;
  const QString panel = QLatin1String(row->panel);
  switch (row->query) {
    case PanelQuery::None:
      // Among the panels without a query, only the test panel's button is remembered; opening
      // another panel later does not clear it.
      if (toolButton->objectName() == QLatin1String("btnT_Test")) currentToolButton_ = toolButton;
      ShowPanel(panel, toolButton);
      break;
    case PanelQuery::Files: OpenFilesPanel(panel, toolButton); break;
    case PanelQuery::Fonts:
    case PanelQuery::Storage:
    case PanelQuery::StorageNoDrain: OpenStoragePanel(panel, toolButton, row->query); break;
    case PanelQuery::Firmware: OpenFirmwarePanel(panel, toolButton); break;
    case PanelQuery::FontLibrary: OpenFontLibraryPanel(panel, toolButton); break;
  }
}

// A checkable button toggles itself when clicked, so a second click on the current one would clear
// it; setting every button anew leaves just the given one checked.
void NavigationBars::SetTBBS(QAbstractButton* toolButton) {
  for (QAbstractButton* button : toolButtons_) button->setChecked(button == toolButton);
}

void NavigationBars::ShowPanel(const QString& panel, QAbstractButton* toolButton) {
  // The stack's pages are its direct children, so the search stops there and a control of the same
  // name deeper in a page can't be taken for the panel.
  window_.WorkArea().setCurrentWidget(window_.WorkArea().findChild<QWidget*>(panel, Qt::FindDirectChildrenOnly));
  SetTBBS(toolButton);
  // Parts are told last, when the panel is already the current one.
  window_.ForEachPart([&panel](WindowPart& part) { part.PanelShown(panel); });
}

// Asks for protocol and storage first, then shows the panel whether or not that worked. Only when
// both reads succeed does the port outlive this method and the tick get scheduled; otherwise it
// goes at the end of the inner block.
void NavigationBars::OpenFilesPanel(const QString& panel, QAbstractButton* toolButton) {
  // An opening whose deferred tick has not run yet finishes first: it holds the port.
  if (filesPageTimer_->isActive()) OnFilesPageTimer();
  window_.ShowWaiting();
  {
    // Declared before the port, so on leaving the block the local connection goes first and the
    // waiting display after it.
    const auto hide = qScopeGuard([this] { window_.HideWaiting(); });
    printer::Connection port = printer::ConnectCurrentPort();
    if (port.IsOpen()) {
      printer::DrainPortInput();
      if (DetectProtocolOfProbeModels() && ReadStorageOnce(window_)) {
        // Stored before the timer starts, so a running timer means the member holds the port.
        filesPagePort_ = std::move(port);  // held until the tick
        filesPageTimer_->start();
      }
    }
  }
  ShowPanel(panel, toolButton);
}

void NavigationBars::OnFilesPageTimer() {
  // Needed when OpenFilesPanel calls this directly: the pending timeout must not run the same work
  // a second time.
  filesPageTimer_->stop();
  // Taking the port out empties the member at once, while the local keeps the line open until this
  // method returns. An opening that finished an earlier tick can then connect afresh.
  const std::optional<printer::Connection> port = std::exchange(filesPagePort_, std::nullopt);
  // The template buttons follow the language known, read now or before.
  const bool languageRead = window_.AskPartsOnce(&WindowPart::ReadCommandLanguage);
  if (CurrentModel()->Tools().templateButtons)
    window_.ForEachPart([](WindowPart& part) { part.SetUpTemplateButtons(); });
  // GetDPI is an argument, so it runs before the report looks at the session. Both are skipped
  // when the language read failed.
  if (languageRead) printer::ReportIfLineFailed(printer::CurrentSession(), window_.GetDPI());
}

// The panel comes forward before the printer is asked, so it shows even when the port does not
// open or a read fails.
void NavigationBars::OpenStoragePanel(const QString& panel, QAbstractButton* toolButton, PanelQuery query) {
  ShowPanel(panel, toolButton);
  window_.ShowWaiting();
  const auto hide = qScopeGuard([this] { window_.HideWaiting(); });
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (query != PanelQuery::StorageNoDrain) printer::DrainPortInput();
  // The fonts panel asks for the protocol only where the version decides it; the two storage
  // panels take it for every model.
  const bool protocolRead =
      query == PanelQuery::Fonts ? DetectProtocolOfProbeModels() : TakeParamProtocol(*CurrentModel()).has_value();
  // Storage is read only once the protocol is known, and a failure of either also skips the
  // command language.
  if (!protocolRead || !ReadStorageOnce(window_)) return;
  if (query == PanelQuery::Fonts) window_.AskPartsOnce(&WindowPart::ReadCommandLanguage);
}

// Settles the protocol mode before the panel shows. The binary flag is tested first and wins if
// the model has both flags; that case and the last one set the mode without opening the port.
void NavigationBars::OpenFirmwarePanel(const QString& panel, QAbstractButton* toolButton) {
  window_.ShowWaiting();
  const auto hide = qScopeGuard([this] { window_.HideWaiting(); });
  printer::Session& session = printer::CurrentSession();
  const catalog::ProfilePtr model = CurrentModel();
  if (model->Protocol().binaryProtocol) {
    session.SetProtocolMode(1);
  } else if (model->Protocol().versionDecidesProtocol) {
    if (const printer::Connection port = printer::ConnectCurrentPort(); port.IsOpen()) {
      printer::DrainPortInput();
      if (TakeParamProtocol(*model)) ReadStorageOnce(window_);
    }
  } else {
    session.SetProtocolMode(2);
  }
  ShowPanel(panel, toolButton);
}

void NavigationBars::OpenFontLibraryPanel(const QString& panel, QAbstractButton* toolButton) {
  ShowPanel(panel, toolButton);
  const catalog::ProfilePtr model = CurrentModel();
  // Without a selected model the panel still shows, but no port is opened.
  if (model->Names().model.isEmpty()) return;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (TakeParamProtocol(*model)) ReadStorageOnce(window_);
}

// Run it after the rules have set the tool actions' visibility, since the twins, their places and
// the client width all derive from it.
void NavigationBars::ArrangeToolButtons() {
  const QString lcid = core::Language().langId;
  const bool side = BarForLanguage(lcid) == ButtonBar::Side;
  tlbUtility_->setVisible(!side);
  pnlUtility_->setVisible(side);
  // A side button shows exactly when its tool button does; the rules decide the tool buttons.
  std::array<bool, kNavigationButtons> visible{};
  for (int i = 0; i < kNavigationButtons; ++i) {
    // This is the action's own flag, which stays true while the whole tool bar is hidden; the
    // button's isVisible would then be false and empty the side bar.
    visible[i] = toolActions_[i]->isVisible();
    sideButtons_[i]->setVisible(visible[i]);
  }
  int clientWidth = kMinClientWidth;
  if (side) {
    // A button without a place keeps the width it had.
    const SideButtonPlaces places = PlaceSideButtons(lcid, visible);
    for (int i = 0; i < kNavigationButtons; ++i)
      if (places[i]) sideButtons_[i]->setFixedWidth(places[i]->width);
    clientWidth = SideBarClientWidth(places);
  } else {
    // Hidden buttons are left out, so they don't widen the window.
    QList<int> widths;
    for (int i = 0; i < kNavigationButtons; ++i)
      if (visible[i]) widths << toolButtons_[i]->sizeHint().width();
    clientWidth = ToolBarClientWidth(widths);
  }
  // The width is the least the window gets: where the current language's
  // captions need more, the layout widens it.
  clientWidthFloor_->changeSize(clientWidth, 0);
  window_.Config().KeepEveryTabReadable();
  // Changing a spacer's size does not notify its layout; without this the old width would stay in
  // use.
  window_.centralWidget()->layout()->invalidate();
  CentreOnce();
}

void NavigationBars::CentreOnce() {
  if (windowCentred_) return;
  // Set before the work, so later language or model changes leave the window where the user moved
  // it.
  windowCentred_ = true;
  // The window's size follows its content's before it is placed.
  window_.centralWidget()->layout()->activate();
  window_.layout()->activate();
  if (const QScreen* screen = window_.screen()) {
    const QRect area = screen->geometry();
    // The screen's origin counts on a second monitor: with x 1920, width 1920 and a window 900
    // wide, the left edge is 1920 + 510 = 2430.
    window_.move(area.x() + (area.width() - window_.width()) / 2, area.y() + (area.height() - window_.height()) / 2);
  }
}

}  // namespace mainwindow
