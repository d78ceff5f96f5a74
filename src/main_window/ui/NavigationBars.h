#pragma once
// The two navigation bars, the tool bar tlbUtility and the side-button bar
// pnlUtility, with the button that brings each work panel forward: what the
// window asks the printer when a panel opens (the files panel's deferred tick
// among it), the bar the UI language shows and the window's width for it.
#include <QList>
#include <QObject>
#include <optional>

#include "main_window/ui/Navigation.h"
#include "printer_io/Connection.h"

class QAbstractButton;
class QAction;
class QFrame;
class QSpacerItem;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace mainwindow {

class MainWindow;

class NavigationBars : public QObject {
  Q_OBJECT
 public:
  // Puts both bars and the least client width at the top of Column.
  NavigationBars(MainWindow& window, QVBoxLayout& column);

  void TBClick(QAbstractButton* toolButton);
  void SetTBBS(QAbstractButton* toolButton);
  // The first panel of the bars, at the end of start-up.
  void ShowFirstPanel();
  // The files panel's deferred tick: the printer's command language, template
  // buttons and resolution on the port its opening left open; then the port closes.
  void OnFilesPageTimer();
  // The button bar of the UI language and the window's width; the first time
  // also centres the window on the screen.
  void ArrangeToolButtons();
  // The window is going: a pending tick will not come and its port closes.
  void Release();

  // The test panel's button once it was clicked.
  QAbstractButton* CurrentToolButton() const { return currentToolButton_; }

 private:
  void ShowPanel(const QString& panel, QAbstractButton* toolButton);
  void OpenFilesPanel(const QString& panel, QAbstractButton* toolButton);
  void OpenStoragePanel(const QString& panel, QAbstractButton* toolButton, PanelQuery query);
  void OpenFirmwarePanel(const QString& panel, QAbstractButton* toolButton);
  void OpenFontLibraryPanel(const QString& panel, QAbstractButton* toolButton);
  void CentreOnce();

  MainWindow& window_;
  QToolBar* tlbUtility_ = nullptr;
  QFrame* pnlUtility_ = nullptr;
  // The navigation buttons in bar order; a tool button shows through its action.
  QList<QAbstractButton*> toolButtons_;
  QList<QAction*> toolActions_;
  QList<QAbstractButton*> sideButtons_;
  QSpacerItem* clientWidthFloor_ = nullptr;  // the least client width of the bars
  QAbstractButton* currentToolButton_ = nullptr;
  QTimer* filesPageTimer_ = nullptr;
  // The port a files panel's opening holds until its deferred tick.
  std::optional<printer::Connection> filesPagePort_;
  bool windowCentred_ = false;
};

}  // namespace mainwindow
