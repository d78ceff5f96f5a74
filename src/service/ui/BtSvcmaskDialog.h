#pragma once
// The service-mask dialog: its frame reads the Bluetooth module's 4-character
// service mask and writes it (then the printer restarts). Exchanges run on a
// job thread.
#include "service/ui/PortJobDialog.h"

class QLineEdit;
class QPushButton;

namespace service::ui {

class BtSvcmaskDialog : public PortJobDialog {
  Q_OBJECT
 public:
  explicit BtSvcmaskDialog(QWidget* parent = nullptr);

  void btnGetbt_svcmaskClick();
  void btnSetbt_svcmaskClick();

  QLineEdit* edtbt_svcmask = nullptr;
  QPushButton *btnGetbt_svcmask = nullptr, *btnSetbt_svcmask = nullptr;
};

// The Bluetooth menu's service-mask item.
void ShowSetBtSvcmaskForm(QWidget* parent);

}  // namespace service::ui
