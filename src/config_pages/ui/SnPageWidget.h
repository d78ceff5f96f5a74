#pragma once
// The serial-number page (content of the tab "TabSN"), shown in factory mode.
#include <QWidget>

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
  QString captured_;
};

}  // namespace config::ui
