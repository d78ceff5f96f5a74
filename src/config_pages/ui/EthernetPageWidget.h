#pragma once
// The Ethernet page (content of the tab "tabNet") and the IPv6 page (content
// of "tabV6"), each with its Read and Set buttons.
#include <QWidget>
#include <array>

#include "config_pages/EthernetPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace config::ui {

using OctetEdits = std::array<QLineEdit*, 4>;

class EthernetPageWidget : public QWidget {
 public:
  explicit EthernetPageWidget(QWidget* parent = nullptr);
  ~EthernetPageWidget() override;

  config::EthernetPageState CaptureState() const;
  void ApplyState(const config::EthernetPageState& state);
  config::EthernetPageEnv CaptureEnv() const;
  void ApplyModel();
  // In the main window: the lists the page loads itself; the control rules load the others.
  void ApplyPageOwnedLists();
  void ApplyLanguageTexts();

  void cmbDHCPChange();
  // CheckEthStaticAddress on the controls: empty, or the reason the page's Set stops.
  QString CheckEthStaticAddress() const;

  // The address quartets in the order the input helpers take them.
  QPushButton* ReadButton() const { return Button34; }
  QPushButton* SetButton() const { return Button35; }

 private:
  void RegisterWithFlows();

  QComboBox *cmbNetSwitch = nullptr, *cmbDHCP = nullptr;
  OctetEdits txtIP{}, txtSN{}, txtGate{}, txtdns{};
  std::array<QLineEdit*, 6> txtIP_MAC{};
  QLineEdit* txtport = nullptr;
  QPushButton *Button34 = nullptr, *Button35 = nullptr;
};

class Ipv6PageWidget : public QWidget {
 public:
  explicit Ipv6PageWidget(QWidget* parent = nullptr);
  ~Ipv6PageWidget() override;

  config::Ipv6PageState CaptureState() const;
  void ApplyState(const config::Ipv6PageState& state);
  config::Ipv6PageEnv CaptureEnv() const;
  void ApplyLanguageTexts();

  QPushButton* ReadButton() const { return Button36; }
  QPushButton* SetButton() const { return Button37; }

 private:
  QLineEdit *txtlIPv6 = nullptr, *txtV6SubnetLen = nullptr, *txtV6Gateway = nullptr;
  QPushButton *Button36 = nullptr, *Button37 = nullptr;
};

}  // namespace config::ui
