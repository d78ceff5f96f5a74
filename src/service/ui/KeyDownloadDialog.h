#pragma once
// The key file download ("Form33"): "..." chooses a "*.pub" file whose name
// holds no blank and no character above 255; the download button sends it
// with do "rsa_key_download" on the window's job thread and reports whether
// the printer answered "OK". A key of 65536 bytes or more is refused, as its
// length has 16 bits.
#include <QDialog>

#include "service/PortJobRunner.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace service::ui {

class KeyDownloadDialog : public QDialog {
  Q_OBJECT
 public:
  explicit KeyDownloadDialog(QWidget* parent = nullptr);
  void FormCreate();
  void Button48Click();
  void btnDowmloadRFIDClick();
  PortJobRunner& Jobs() { return jobs_; }
  // A running download keeps the dialog: its result is told when it ends.
  void reject() override;

  QLabel* Label51;
  QLineEdit* txtFilePath_RFID;
  QPushButton *Button48, *btnDowmloadRFID;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PortJobRunner jobs_;
  QString succeeded_, failed_;
};

}  // namespace service::ui
