#pragma once
// The network port dialog: an IPv4 address in four octet edits and a TCP port.
// The edits keep what was last typed between showings.
#include <array>

#include "ports/PortDescriptors.h"
#include "ports/ui/PortDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class IpInputHelper;

namespace ports::ui {

class NetPortDialog : public PortDialog {
  Q_OBJECT

 public:
  explicit NetPortDialog(QWidget* parent = nullptr);

  QLineEdit* txtIP1;
  QLineEdit* txtIP2;
  QLineEdit* txtIP3;
  QLineEdit* txtIP4;
  QLabel* lblIP;
  QLabel* lblSubnetMask;  // the TCP port's label
  QLineEdit* edtSubnetMask;  // the TCP port
  QPushButton* btnIPOK;
  QPushButton* btnIPCancel;

  void FormShow() override;
  void btnIPOKClick();
  void btnIPCancelClick();
  // The TCP port edit takes digits and backspace only.
  static bool CheckImportNumber(QChar key);

  ports::NetFields Fields() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLineEdit*, 4> Octets() const { return {txtIP1, txtIP2, txtIP3, txtIP4}; }
  IpInputHelper* ipHelper_;
};

}  // namespace ports::ui
