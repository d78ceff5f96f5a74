#pragma once
// The RFID test frame (content of the tab "tabRfidTest"): read power, write
// power and position offset with their Read and Set buttons, the calibration
// and reading a tag as hexadecimal text.
#include <QWidget>

#include "config_pages/RfidTest.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace config::ui {

class RfidTestFrame : public QWidget {
 public:
  explicit RfidTestFrame(QWidget* parent = nullptr);
  void ApplyLanguageTexts();

  void btnReadPower_GetClick();
  void btnReadPower_SetClick();
  void btnWritePower_GetClick();
  void btnWritePower_SetClick();
  void btnPosOffset_GetClick();
  void btnPosOffset_SetClick();
  void btnCalibrateClick();
  void btnRfid_GetClick();
  // Leaving a number edit pulls its value into the edit's range.
  void CheckValue(QLineEdit* edit);
  void edtRfidChange();

 private:
  QLineEdit* NumberEdit(const char* name);
  void GetSetting(RfidSetting setting, QLineEdit* edit);
  void SetSetting(RfidSetting setting, const QLineEdit* edit);

  QLineEdit *edtReadPower = nullptr, *edtWritePower = nullptr, *edtPosOffset = nullptr, *edtReadLength = nullptr,
            *edtRfid = nullptr;
  QComboBox* cbxRfid = nullptr;
  QLabel* lblRfidInputLength = nullptr;
  QPushButton* btnCalibrate = nullptr;
};

}  // namespace config::ui
