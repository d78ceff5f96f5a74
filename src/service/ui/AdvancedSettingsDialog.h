#pragma once
// The advanced-settings window: a grid of function buttons, each shown only
// for a model with its feature; the client area is sized to the grid.
#include <QDialog>

class QPushButton;

namespace service::ui {

class AdvancedSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AdvancedSettingsDialog(QWidget* parent = nullptr);

  void btnSetBTFunctionClick();

  QPushButton* btnSetBTFunction = nullptr;
};

// The printer panel's advanced-settings button.
void ShowAdvancedSettingsDialog(QWidget* parent);

}  // namespace service::ui
