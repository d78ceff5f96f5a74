#pragma once
// The system panel's handlers: the unit buttons rdoInch and rdoMM, which
// convert the configuration pages' five length edits and caption their unit
// labels, and the option dialog buttons btnSysPara and btnCheckPrtFwVer.
#include <QObject>

#include "main_window/LengthUnitSwitch.h"

namespace mainwindow {

class MainWindow;

class SystemPanelPart : public QObject {
  Q_OBJECT
 public:
  explicit SystemPanelPart(MainWindow& window);

  void rdoInchClick();
  void rdoMMClick();
  void btnSysParaClick();
  void btnCheckPrtFwVerClick();
  // The unit labels captioned with the checked unit button's text.
  void ShowUnitLabels();

 private:
  void SwitchLengthUnit(LengthUnitKind to);

  MainWindow& window_;
};

}  // namespace mainwindow
