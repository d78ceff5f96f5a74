#pragma once
// The firmware panel: the group boxes that host the firmware, screen-file and
// environment-variable downloads (their content plugs in by group name), and
// the firmware-version group with the printer's version and the newest one.
#include "main_window/ui/WorkPanel.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace mainwindow {

class FirmwarePanel : public WorkPanel {
  Q_OBJECT
 public:
  explicit FirmwarePanel(QWidget* parent);

  QGroupBox* grpDownDFU;
  QGroupBox* grpDownScreenFile;
  QGroupBox* grpDownloadEnvVar;
  QGroupBox* grpCheckPrtFwVer;
  QLineEdit* edtLbl_PFwCurrVer;
  QLineEdit* edtPFwCurrVer;     // the printer's firmware version, as last read
  QLineEdit* txtSupport_PFwCurrVer;
  QLineEdit* edtPFwLastOutVer;  // the newest published version and the verdict
  QPushButton* btnChkPrtFwVer;
};

}  // namespace mainwindow
