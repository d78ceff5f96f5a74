#pragma once
// The configuration text reader ("Form26"): Read asks the printer for its
// configuration as text (on the window's job thread) and shows it; Save
// writes it to a text file the user chooses. Read is enabled again a second
// after each read.
#include <QDialog>

#include "service/PortJobRunner.h"

class QPlainTextEdit;
class QPushButton;

namespace service::ui {

inline constexpr int kReadAgainAfterMs = 1000;

class ConfigDumpDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ConfigDumpDialog(QWidget* parent = nullptr);
  void FormShow();
  void btnReadClick();
  void btnSaveClick();
  PortJobRunner& Jobs() { return jobs_; }

  QPlainTextEdit* mmoReadData;
  QPushButton *btnRead, *btnSave;

 private:
  PortJobRunner jobs_;
  QString createSuccess_;
};

}  // namespace service::ui
