#pragma once
// The Bluetooth function dialog: the module's switches, service mask and
// version, one row each, shown for a model with the row's feature; Read fills
// them, Set writes them and restarts the printer; two buttons put the module
// into its update mode and reset its settings. Exchanges run on a job thread.
#include <QMap>
#include <array>

#include "service/BluetoothModule.h"
#include "service/ui/PortJobDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace service::ui {

class BtFunctionDialog : public PortJobDialog {
  Q_OBJECT
 public:
  explicit BtFunctionDialog(QWidget* parent = nullptr);
  // A running read fills the rows: it ends before the dialog's members go.
  ~BtFunctionDialog() override;

  void btnGetClick();
  void btnSetClick();
  void btnBt_enter_otaClickClick();
  void btnBt_para_resetClick();

  QLineEdit *edtbt_svcmask = nullptr, *edtBt_get_version = nullptr;
  QPushButton *btnGet = nullptr, *btnSet = nullptr, *btnBt_enter_otaClick = nullptr, *btnBt_para_reset = nullptr;

 private:
  void BuildComponents();
  void ApplyCaptions();
  QComboBox* SwitchCombo(BtRow row) const;
  void ShowValues(const BtReading& reading);
  QMap<BtRow, QString> ChosenValues() const;

  // cmbbt_simple_pairing, cmbbt_multiconn, cmbbt_randomaddr: the switch rows by BtRow.
  std::array<QComboBox*, 3> switches_{};
};

void ShowBtFunctionDialog(QWidget* parent);

}  // namespace service::ui
