#pragma once
// The system panel: the UI language, the length unit, the system options and
// firmware-check buttons, and the about panel with the edition's logo.
#include "main_window/ui/WorkPanel.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mainwindow {

class SystemPanel : public WorkPanel {
  Q_OBJECT
 public:
  explicit SystemPanel(QWidget* parent);
  // The wrapped company line must not make the panel one of height for
  // width: the work area would then size the window by this panel alone
  // while it is shown, and the window would shrink.
  bool hasHeightForWidth() const override { return false; }

  QLabel* lblLanguage;
  QComboBox* cbbLanguageList;
  QLabel* lblUnit;
  QRadioButton* rdoMM;
  QRadioButton* rdoInch;
  QPushButton* btnSysPara;
  QPushButton* btnCheckPrtFwVer;
  QFrame* pnlAbout;
  QLabel* Image1;  // the edition's logo
  QFrame* gpbCI;   // the company group
  QLabel* lblCI;   // company information
  QPushButton* btnAbout;
  QPushButton* btnHelp;
};

}  // namespace mainwindow
