#pragma once
// The serial-number page (content of the tab "TabSN"), shown in factory mode.
#include <QWidget>

#include "config_pages/PageFields.h"

class QLineEdit;

namespace config::ui {

class SnPageWidget : public QWidget {
 public:
  explicit SnPageWidget(QWidget* parent = nullptr);
  ~SnPageWidget() override;
  void ApplyLanguageTexts();

 private:
  void RegisterWithFlows();

  QLineEdit* txtSN = nullptr;
  config::EditField serial_;  // txtSN as last read, and as taken for a write
};

}  // namespace config::ui
