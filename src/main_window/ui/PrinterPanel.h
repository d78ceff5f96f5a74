#pragma once
// The printer panel left of the work panels: the port group with the model
// selector, the printer information group (firmware version, serial number,
// cutter count, print mileage) and the printer state group.
#include <QFrame>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace mainwindow {

class PrinterPanel : public QFrame {
  Q_OBJECT
 public:
  // PortGroup is the port group ("grpPort"); the model selector joins it.
  PrinterPanel(QWidget* portGroup, QWidget* parent);

  QWidget* grpPort;
  QLabel* Label15;       // caption of the model selector
  QComboBox* Combobox5;  // the model selector

  QGroupBox* grbPrinterInfo;
  QLabel* lblVersion;
  QLineEdit* txtVersion;  // the firmware version as the printer returns it
  QLabel* lblNO;
  QLineEdit* txtNO;       // the serial number; enabled in factory mode, where Button11 writes it
  QPushButton* Button11;
  QLabel* lblCutTimes;
  QLineEdit* txtCutTimes1;
  QLabel* lblPrtL;
  QLineEdit* txtMileage1;  // print mileage in metres
  QLabel* lblPrtLUnit;     // "m"
  QPushButton* btnGetPrinterInfo;

  QGroupBox* grbPrinterState;
  QPushButton* btnGetState;
  QTextEdit* REStatus;  // one state text per line

 private:
  void BuildInformationGroup();
  void BuildStateGroup();
};

}  // namespace mainwindow
