// Navigation between the work panels, the printer queries of the panels that
// show the printer's files, and the arrangement of the button bars and the
// window's width per UI language.
#include <QAbstractButton>
#include <QAction>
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
#include "main_window/ui/Navigation.h"
#include "printer_io/Connection.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/Session.h"

namespace mainwindow {

namespace {

// Asked anew at each use, because the selected model can change between two openings of a panel.
catalog::ProfilePtr CurrentModel() { return core::Context().Get<catalog::SelectedModel>().Profile(); }

// The version-probe models take their protocol from the printer's version reply.
void DetectProtocolOfProbeModels() {
  // For other models this does nothing, and the protocol mode stays as it is.
  const catalog::ProfilePtr model = CurrentModel();
  if (model->Protocol().versionDecidesProtocol) DetectParamProtocol(*model);
}

// Finds the row by the button's object name, so renaming a button without its row cuts it off from
// its panel. The button must not be null.
const NavigationRow* RowOf(const QAbstractButton* toolButton) {
  for (const NavigationRow& row : NavigationRows())
    if (toolButton->objectName() == QLatin1String(row.toolButton)) return &row;
  return nullptr;
}

}  // namespace

// Entry point for the tool buttons and for menu items that stand in for them. The button's row
// names the panel and the kind of printer query, and the query picks the method; a button without
// a row does nothing.
void MainWindow::TBClick(QAbstractButton* toolButton) {
  const NavigationRow* row = RowOf(toolButton);
  if (row == nullptr) return;
  const QString panel = QLatin1String(row->panel);
  switch (row->query) {
    case PanelQuery::None:
      if (toolButton->objectName() == QLatin1String("btnT_Test")) CurrentToolButton = toolButton;
      ShowPanel(panel, toolButton);
      break;
    case PanelQuery::Files: OpenFilesPanel(panel, toolButton); break;
    // The three share one method; the query is passed on because the drain, the protocol detection
    // and the last read depend on it.
    case PanelQuery::Fonts:
    case PanelQuery::Storage:
    case PanelQuery::StorageNoDrain: OpenStoragePanel(panel, toolButton, row->query); break;
    case PanelQuery::Firmware: OpenFirmwarePanel(panel, toolButton); break;
    case PanelQuery::FontLibrary: OpenFontLibraryPanel(panel, toolButton); break;
  }
}

// Checks the given button and unchecks the others, so one tool button at most looks pressed.
void MainWindow::SetTBBS(QAbstractButton* toolButton) {
  for (QAbstractButton* button : toolButtons_) button->setChecked(button == toolButton);
}

// Switches the page first and tells the parts last, so PanelShown finds the panel and the buttons
// already in their new state.
void MainWindow::ShowPanel(const QString& panel, QAbstractButton* toolButton) {
  workArea->setCurrentWidget(workArea->findChild<QWidget*>(panel, Qt::FindDirectChildrenOnly));
  SetTBBS(toolButton);
  ForEachPart([&panel](WindowPart& part) { part.PanelShown(panel); });
}

// Reads the storage at once and leaves the command language, the template buttons and the
// resolution to OnFilesPageTimer, so the panel appears sooner. The panel is shown even when the
// port does not open; no tick follows then.
void MainWindow::OpenFilesPanel(const QString& panel, QAbstractButton* toolButton) {
  // An opening whose deferred tick has not run yet finishes first: it holds the port.
  if (FilesPageTimer->isActive()) OnFilesPageTimer();
  ShowWaiting();
  {
    // Bound to the inner block, so the wait window goes before the panel is shown.
    const auto hide = qScopeGuard([this] { HideWaiting(); });
    printer::Connection port = printer::ConnectCurrentPort();
    if (port.IsOpen()) {
      printer::DrainPortInput();
      DetectProtocolOfProbeModels();
      ForEachPart([](WindowPart& part) { part.ReadStorage(); });
      // Without the move the connection would end with this block and the tick would have no open
      // port.
      filesPagePort_ = std::move(port);  // held until the tick
      FilesPageTimer->start();
    }
  }
  ShowPanel(panel, toolButton);
}

void MainWindow::OnFilesPageTimer() {
  // Stopping first makes the tick run once per opening, also when OpenFilesPanel calls it early.
  FilesPageTimer->stop();
  // Takes the connection out of the member, leaving that empty for the next opening, and keeps it
  // alive until the queries below are done.
  const std::optional<printer::Connection> port = std::exchange(filesPagePort_, std::nullopt);
  ForEachPart([](WindowPart& part) { part.ReadCommandLanguage(); });
  if (CurrentModel()->Tools().templateButtons) ForEachPart([](WindowPart& part) { part.SetUpTemplateButtons(); });
  GetDPI();
}

// Fonts and Storage drain the port first and StorageNoDrain does not. Fonts detects the protocol
// for version-probe models alone and also reads the command language; the other two detect it for
// whichever model is selected.
void MainWindow::OpenStoragePanel(const QString& panel, QAbstractButton* toolButton, PanelQuery query) {
  ShowPanel(panel, toolButton);
  ShowWaiting();
  // Declared before the connection and so destroyed after it: the wait window stays until the port
  // is let go, on the early return too.
  const auto hide = qScopeGuard([this] { HideWaiting(); });
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  if (query != PanelQuery::StorageNoDrain) printer::DrainPortInput();
  if (query == PanelQuery::Fonts) DetectProtocolOfProbeModels();
  else DetectParamProtocol(*CurrentModel());
  ForEachPart([](WindowPart& part) { part.ReadStorage(); });
  if (query == PanelQuery::Fonts) ForEachPart([](WindowPart& part) { part.ReadCommandLanguage(); });
}

// The protocol mode is settled before the panel appears: 1 for a binary model, 2 for a plain one,
// both without touching the port. Only a model whose version decides is asked, and if its port
// does not open no mode is set here.
void MainWindow::OpenFirmwarePanel(const QString& panel, QAbstractButton* toolButton) {
  ShowWaiting();
  const auto hide = qScopeGuard([this] { HideWaiting(); });
  printer::Session& session = printer::CurrentSession();
  const catalog::ProfilePtr model = CurrentModel();
  if (model->Protocol().binaryProtocol) {
    session.SetProtocolMode(1);
  } else if (model->Protocol().versionDecidesProtocol) {
    if (const printer::Connection port = printer::ConnectCurrentPort(); port.IsOpen()) {
      printer::DrainPortInput();
      DetectParamProtocol(*model);
      ForEachPart([](WindowPart& part) { part.ReadStorage(); });
    }
  } else {
    session.SetProtocolMode(2);
  }
  ShowPanel(panel, toolButton);
}

// The panel is shown first, so it appears even without a model or a port. An empty model name ends
// the method before the port is opened.
void MainWindow::OpenFontLibraryPanel(const QString& panel, QAbstractButton* toolButton) {
  ShowPanel(panel, toolButton);
  const catalog::ProfilePtr model = CurrentModel();
  if (model->Names().model.isEmpty()) return;
  const printer::Connection port = printer::ConnectCurrentPort();
  if (!port.IsOpen()) return;
  DetectParamProtocol(*model);
  ForEachPart([](WindowPart& part) { part.ReadStorage(); });
}

// Run it after the captions and the control rules, since it measures the buttons' texts and reads
// which actions are visible. Tool actions, tool buttons and side buttons share one index.
void MainWindow::ArrangeToolButtons() {
  const QString lcid = core::Language().langId;
  const bool side = BarForLanguage(lcid) == ButtonBar::Side;
  tlbUtility->setVisible(!side);
  pnlUtility->setVisible(side);
  // A side button shows exactly when its tool button does; the rules decide the tool buttons.
  std::array<bool, kNavigationButtons> visible{};
  for (int i = 0; i < kNavigationButtons; ++i) {
    // The action is asked, not the button: a widget inside a hidden tool bar reports itself
    // invisible, while an action keeps its own state.
    visible[i] = toolActions_[i]->isVisible();
    sideButtons_[i]->setVisible(visible[i]);
  }
  int clientWidth = kMinClientWidth;
  if (side) {
    const SideButtonPlaces places = PlaceSideButtons(lcid, visible);
    for (int i = 0; i < kNavigationButtons; ++i)
      if (places[i]) sideButtons_[i]->setFixedWidth(places[i]->width);
    clientWidth = SideBarClientWidth(places);
  } else {
    QList<int> widths;
    // Hidden buttons are left out, so they do not widen the window.
    for (int i = 0; i < kNavigationButtons; ++i)
      if (visible[i]) widths << toolButtons_[i]->sizeHint().width();
    clientWidth = ToolBarClientWidth(widths);
  }
  // The width is the least the window gets: where the current language's
  // captions need more, the layout widens it.
  clientWidthFloor_->changeSize(clientWidth, 0);
  pnlConfig->KeepEveryTabReadable();
  // A spacer's new size takes effect only once the layout is invalidated.
  centralWidget()->layout()->invalidate();
  CentreOnce();
}

// Places the window the first time only; later language changes may resize it but leave it where
// the user moved it.
void MainWindow::CentreOnce() {
  if (windowCentred_) return;
  windowCentred_ = true;
  // The window's size follows its content's before it is placed.
  centralWidget()->layout()->activate();
  layout()->activate();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    // On a screen 1920 wide that starts at x = 1920, a window 1000 wide goes to 1920 + 920 / 2 =
    // 2380. Leaving out area.x() would put it on the wrong screen.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

}  // namespace mainwindow
