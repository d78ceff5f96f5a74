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
  // The tall variant: the counters' captions over their edits, the cut count
  // with its unit Label37, and the two groups and the state text at their
  // fixed heights; else the counters' captions beside them and no Label37.
  void ArrangeInformation(bool tall);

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
  QLabel* Label37;  // the cut count's unit, tall variant only
  QLabel* lblPrtL;
  QLineEdit* txtMileage1;  // print mileage in metres
  QLabel* Label2;          // its unit
  QPushButton* btnGetPrinterInfo;

  QGroupBox* grbPrinterState;
  QPushButton* btnGetState;
  QTextEdit* REStatus;  // one state text per line

 private:
  void BuildInformationGroup();
  void BuildStateGroup();
  void PlaceCounters(bool tall);
};

}  // namespace mainwindow
