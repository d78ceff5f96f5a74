#pragma once
// The configuration text reader ("Form26"): Read asks the printer for its
// configuration as text (on the window's job thread) and shows it; Save
// writes it to a text file the user chooses. Read is enabled again a second
// after each read; while a read runs, the dialog keeps its buttons locked and
// does not close.
#include "service/ui/PortJobDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace service::ui {

inline constexpr int kReadAgainAfterMs = 1000;

class ConfigDumpDialog : public PortJobDialog {
  Q_OBJECT
 public:
  explicit ConfigDumpDialog(QWidget* parent = nullptr);
  ~ConfigDumpDialog() override;
  void FormShow();
  void btnReadClick();
  void btnSaveClick();

  QPlainTextEdit* mmoReadData;
  QPushButton *btnRead, *btnSave;

 private:
  QString createSuccess_;
};

}  // namespace service::ui
