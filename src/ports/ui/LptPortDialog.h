#pragma once
// The parallel port dialog: one of LPT1 to LPT4.
#include "ports/ui/PortDialog.h"

class QComboBox;
class QPushButton;

namespace ports::ui {

class LptPortDialog : public PortDialog {
  Q_OBJECT

 public:
  explicit LptPortDialog(QWidget* parent = nullptr);

  QComboBox* cbbLPT;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormShow() override;
  void InitLanguage();
  void btnOKClick();
  void btnCancelClick();
};

}  // namespace ports::ui
