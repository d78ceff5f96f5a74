#pragma once
// The serial port dialog: port, baud rate, data bits, parity, stop bits and
// flow control. The lists keep what the user last chose between showings.
#include <array>

#include "ports/PortDescriptors.h"
#include "ports/ui/PortDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ports::ui {

class SerialPortDialog : public PortDialog {
  Q_OBJECT

 public:
  explicit SerialPortDialog(QWidget* parent = nullptr);

  QComboBox* cbbComNO;
  QComboBox* cbbBaudRate;
  QComboBox* cbbDataBits;
  QComboBox* cbbParity;
  QComboBox* cbbStopBits;
  QComboBox* cbbFlowControl;
  QLabel* lblComNO;
  QLabel* lblBaudRate;
  QLabel* lblDataBits;
  QLabel* lblParity;
  QLabel* lblStopBits;
  QLabel* lblFlowControl;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // The index each list selects when no serial port is remembered: the user's
  // last choice in it, or the start values (COM1, 38400, 8, None, 1, RTS/CTS).
  int ComNoIndex = 0;
  int BaudRateIndex = 6;
  int DataBitsIndex = 1;
  int ParityIndex = 0;
  int StopBitsIndex = 0;
  int FlowControlIndex = 1;

  void FormShow() override;
  void InitLanguage();
  void btnOKClick();
  void btnCancelClick();

  // The texts the six lists show.
  ports::SerialFields Fields() const;

 private:
  struct ListRow {
    QComboBox* combo;
    int* index;
  };
  // The lists in descriptor order: port, baud, parity, data bits, stop bits, flow.
  std::array<ListRow, 6> Lists();
  void SelectFields(const ports::SerialFields& fields);
  void SelectKeptIndexes();
};

}  // namespace ports::ui
