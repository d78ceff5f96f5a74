#pragma once
// The resizable message form for long texts: a read-only memo above a button
// panel with OK (and Cancel in mode 3). It keeps a minimum size and re-centres
// its buttons when resized.
#include <QDialog>

#include "platform/Dialogs.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace core {

class MessageBoxForm : public QDialog {
  Q_OBJECT
 public:
  explicit MessageBoxForm(QWidget* parent = nullptr);

  // Shows the form modally for one request; true when OK closed it.
  static bool Run(const platform::MessageFormRequest& request);

  int MinHeight = 0;
  int MinWidth = 0;
  bool OkPressed = false;
  int Mode = 0;  // 0 sized with OK, 1 designed size with OK, 3 sized with OK and Cancel

  void ApplyLanguage();
  void SetText(const QString& text);
  void UpdateButtons();
  void btnOkClick();
  void btnCancelClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormResize();

  QPlainTextEdit* mmoInfo;
  QWidget* pnlB;
  QPushButton* btnOk;
  QPushButton* btnCancel;
};

}  // namespace core
