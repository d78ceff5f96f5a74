#pragma once
// The three small dialogs that write calibration values with setval and read
// nothing back: the advanced calibration (paper height and gap, "Form3"), the
// pressure calibration ("lblPressureX") and the applicator arm mode ("Form1").
// Each send opens and closes the current port itself. Values are checked
// before the port opens: a text that is no whole number, or one holding a
// line break the setval line cannot carry, is refused with a message and
// nothing is sent.
#include <QDialog>

#include "program/value_lists/ValueList.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace service::ui {

class AdvancedCalibrationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AdvancedCalibrationDialog(QWidget* parent = nullptr);
  void FormShow();
  void btnSetClick();

  QLabel *Label18, *Label19;
  QLineEdit *Edit6, *Edit7;
  QPushButton* btnSet;
};

class PressureCalibrationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PressureCalibrationDialog(QWidget* parent = nullptr);
  void FormCreate();
  void btnSetClick();
  // Clamps the edit's text; false (and a message) when it is no whole number.
  bool CheckValue(QLineEdit* edit);

  QLabel *Label18, *lblPressureY, *lblPressureZ;
  QLineEdit *txtX, *txtY, *txtZ;
  QPushButton* btnSet;
};

class ArmModeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ArmModeDialog(QWidget* parent = nullptr);
  void FormCreate();
  void setParam();
  bool CheckValue(QLineEdit* edit);

  QLabel *lblArmMode, *lblArmBlowTime, *lblmm1;
  QComboBox* cmbArmMode;
  QLineEdit* txtArmBlowTime;
  QPushButton* btnSet;

 private:
  valuelists::ValueList armModes_;
};

}  // namespace service::ui
