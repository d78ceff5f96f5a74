#pragma once
// The Wi-Fi page (content of the tab "tabWifi"), with the page's Read and Set
// buttons. The network password is never shown in clear.
#include <QWidget>
#include <array>
#include <functional>

#include "config_pages/WifiPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace config::ui {

class WifiPageWidget : public QWidget {
 public:
  explicit WifiPageWidget(QWidget* parent = nullptr);
  ~WifiPageWidget() override;

  config::WifiPageState CaptureState() const;
  void ApplyState(const config::WifiPageState& state);
  config::WifiPageEnv CaptureEnv() const;
  void ApplyModel();
  void ApplyLanguageTexts();

  void cmbWifiModeChange();
  void cmbWifiDhcpChange();
  void cmbSecretTypeClick();
  void btnDownloadSecretClick();
  // CheckWifiKeyRequire on the controls.
  QString CheckWifiKeyRequire() const;
  // What opens the certificate dialog for a security type (1 EAP-TLS, 2 EAP-PEAP).
  // `open` shows the certificate dialog and says whether it wrote the network key.
  void SetCertificateDialog(std::function<bool(int securityType)> open) { openCertificates_ = std::move(open); }

  QPushButton* ReadButton() const { return Button38; }
  QPushButton* SetButton() const { return Button39; }

 private:
  void RegisterWithFlows();
  template <typename Change>
  void RunChange(Change change);

  QComboBox *cmbWSwitch = nullptr, *cmbWifiMode = nullptr, *cmbAcrossNet = nullptr, *cmbWifiDhcp = nullptr,
            *cmbWifiAP_PwdNeeded = nullptr, *cmbSecretType = nullptr;
  QLineEdit *txtWName = nullptr, *txtWPWD = nullptr;
  std::array<QLineEdit*, 4> txtWIP{}, txtWSN{}, txtWGate{};
  std::array<QLineEdit*, 6> txtWMAC{};
  QPushButton *btnDownloadSecret = nullptr, *Button38 = nullptr, *Button39 = nullptr;
  std::function<bool(int)> openCertificates_;
};

}  // namespace config::ui
