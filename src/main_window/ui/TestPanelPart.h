#pragma once
// The test panel's handlers: which buttons each model gets and where, and
// what a click on one does (a printer test, a calibration, a service dialog).
#include <QObject>

class QAbstractButton;

namespace mainwindow {

class MainWindow;

class TestPanelPart : public QObject {
  Q_OBJECT
 public:
  // Sets the panel's grid and sends every button's click to DoAct.
  explicit TestPanelPart(MainWindow& window);

  // At each model apply, where the rules call it.
  void LayoutTestButtons();
  void DoAct(QAbstractButton* sender);
  void ShowDisplayLanguageDialog();

 private:
  void OpenDialog(const QString& dialog, int mode = 0);

  MainWindow& window_;
};

}  // namespace mainwindow
