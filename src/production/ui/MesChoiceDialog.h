#pragma once
// The station's two modal questions: the failed-step dialog (frmMesError:
// Retry, NG) and the operator's judgement (frmMesDialog: Pass, Retry, NG). The
// memo shows the message. Closing it any other way answers Retry.
#include <QDialog>

#include "production/StationSequence.h"

class QPlainTextEdit;
class QPushButton;

namespace production::ui {

class MesChoiceDialog : public QDialog {
  Q_OBJECT
 public:
  MesChoiceDialog(bool withPass, const QString& message, QWidget* parent = nullptr);

  // The modal result as the operator's choice.
  static OperatorChoice ChoiceOf(int result);

  QPlainTextEdit* Memo1;
  QPushButton* btn_Mes_Pass = nullptr;
  QPushButton *btn_Mes_Retry, *btn_Mes_Ng;
};

}  // namespace production::ui
