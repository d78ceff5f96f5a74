#pragma once
// The code-page print test ("Form24"): from the chosen item of the model's
// code-page list to its last, each step of the timer sets that code page and
// prints a configuration page. Its texts are fixed in the window. Steps run
// on the device object's port, opened at Start and closed at Stop or when the
// window closes.
#include <QDialog>

#include "program/value_lists/ValueList.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace service::ui {

class CodePageTestDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CodePageTestDialog(QWidget* parent = nullptr);
  ~CodePageTestDialog() override;

  // Fills cmbCodepage from the current model's code-page list, kept for the window's life.
  void LoadCodePageList();
  void Button1Click();
  void Button2Click();
  void timeReadTimer();

  QComboBox* cmbCodepage;
  QLineEdit *txtPrintTime, *Edit2, *Edit5;
  QPushButton *Button1, *Button2;
  QTimer* timeRead;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void StopStepping();
  // The code-page list's value for the item at index; empty when it has none.
  QString ListValue(int index) const;

  valuelists::ValueList codePages_;
  int nextIndex_ = 0;
  int endIndex_ = 0;
  int counter_ = 0;
  bool stepRunning_ = false;
  bool portOpened_ = false;
};

}  // namespace service::ui
