#pragma once
// The test panel's handlers: which buttons each model gets and where, and
// what a click on one does (a printer test, a calibration, a service dialog).
#include <QObject>
#include <QStringList>

#include "catalog/ModelProfile.h"

class QAbstractButton;

namespace mainwindow {

class MainWindow;

// The test buttons of Model whose dialog no layer has registered: they stay
// disabled. The display-language dialog is the window's own and always there.
QStringList ButtonsWithoutDialog(const catalog::ProfilePtr& model, int protocolMode);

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
