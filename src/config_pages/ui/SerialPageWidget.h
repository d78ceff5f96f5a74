#pragma once
// The serial page (content of the tab "tabRS232"): the printer's own serial
// settings, with the page's Read and Set buttons.
#include <QWidget>

#include "config_pages/SerialPage.h"

class QComboBox;
class QPushButton;

namespace config::ui {

class SerialPageWidget : public QWidget {
 public:
  explicit SerialPageWidget(QWidget* parent = nullptr);
  ~SerialPageWidget() override;

  config::SerialPageState CaptureState() const;
  void ApplyState(const config::SerialPageState& state);
  config::SerialPageEnv CaptureEnv() const;
  // The parity, flow-control and stop-bit lists of the current model.
  void ApplyModel();
  void ApplyLanguageTexts();

  QPushButton* ReadButton() const { return Button30; }
  QPushButton* SetButton() const { return Button31; }

 private:
  void RegisterWithFlows();

  QComboBox *cbbBaudRate = nullptr, *cbbDataBits = nullptr, *cbbParity = nullptr, *cmbFlowControl = nullptr,
            *cbbStopBits = nullptr;
  QPushButton *Button30 = nullptr, *Button31 = nullptr;
};

}  // namespace config::ui
