#pragma once
// The parallel port dialog: one of LPT1 to LPT4.
#include "main_window/ports/ui/PortDialogBase.h"

class QComboBox;
class QPushButton;

class TfrmLPTSet : public TPortDialog {
  Q_OBJECT

 public:
  explicit TfrmLPTSet(QWidget* parent = nullptr);

  QComboBox* cbbLPT;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void FormShow() override;
  void InitLanguage();
  void btnOKClick();
  void btnCancelClick();
};
