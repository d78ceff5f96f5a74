#pragma once
// The printer panel left of the work panels: the port group with the model
// selector, and the groups for the printer's information and state.
#include <QFrame>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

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
  QGroupBox* grbPrinterState;
  QPushButton* btnGetState;
};

}  // namespace mainwindow
