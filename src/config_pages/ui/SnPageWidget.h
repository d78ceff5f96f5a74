#pragma once
// The serial-number page (content of the tab "TabSN"), shown in factory mode.
#include <QWidget>

class QLineEdit;

class TSnPage : public QWidget {
 public:
  explicit TSnPage(QWidget* parent = nullptr);
  ~TSnPage() override;
  void ApplyLanguageTexts();

 private:
  void RegisterWithFlows();

  QLineEdit* txtSN = nullptr;
  QString captured_;
};
