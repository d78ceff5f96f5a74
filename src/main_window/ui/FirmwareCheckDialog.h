#pragma once
// The firmware version check: the selected model's name, the version the
// printer reports and, on the check button, the newest firmware the companion
// library knows; a newer one is offered in the firmware update window.
#include <QDialog>
#include <optional>

#include "main_window/FirmwareCheck.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace mainwindow {

class FirmwareCheckDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FirmwareCheckDialog(QWidget* parent = nullptr);

  void SetPrinterName(const QString& name);
  // Each showing: the printer's version, read quietly.
  void FormShow();
  void btnCheckPrtFwVerClick();

  QTabWidget* pagecA;
  QWidget* tabsA;
  QLineEdit* edtLbl_PrtName;
  QLineEdit* edtPrtName;
  QLineEdit* edtLbl_PFwCurrVer;
  QLineEdit* edtPFwCurrVer;
  QPushButton* btnCheckPrtFwVer;
  QLineEdit* edtPFwLastOutVer;
  QLineEdit* txtSupport_PFwCurrVer;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void InitLanguage();
  void ClearLastVersion();
  // The companion library's newest firmware; a failure is said, and in debug
  // mode a stand-in version lets the rest of the check run.
  std::optional<NewestFirmware> AskNewest();

  QString PrinterName;
};

// Opens the check for the selected model, modally; nothing outlives it.
void ShowCheckVerDialog();

}  // namespace mainwindow
