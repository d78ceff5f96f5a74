#pragma once
// The Bluetooth page (content of the tab "tabBT"), with the page's Read and
// Set buttons. The pairing password is never shown in clear.
#include <QWidget>
#include <array>

#include "config_pages/BluetoothPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace config::ui {

class BluetoothPageWidget : public QWidget {
 public:
  explicit BluetoothPageWidget(QWidget* parent = nullptr);
  ~BluetoothPageWidget() override;

  config::BluetoothPageState CaptureState() const;
  void ApplyState(const config::BluetoothPageState& state);
  config::BluetoothPageEnv CaptureEnv() const;
  void ApplyModel();
  // In the main window: the lists the page loads itself; the control rules load the others.
  void ApplyPageOwnedLists();
  void ApplyLanguageTexts();

  void cmbBtSwitchChange();

  QPushButton* ReadButton() const { return Button32; }
  QPushButton* SetButton() const { return Button33; }

 private:
  void RegisterWithFlows();

  QComboBox *cmbBtSwitch = nullptr, *cmbBtSimplePairing = nullptr, *cmbBluetoothMultiCnnection = nullptr;
  QLineEdit *txtBTName = nullptr, *txtBTPWD = nullptr;
  std::array<QLineEdit*, 6> txtBT_MAC{};
  QPushButton *Button32 = nullptr, *Button33 = nullptr;
};

}  // namespace config::ui
