#pragma once
// The key file download ("Form33"): "..." chooses a "*.pub" file whose name
// holds no blank and no character above 255; the download button sends it
// with do "rsa_key_download" on the window's job thread and reports whether
// the printer answered "OK". A key of 65536 bytes or more is refused, as its
// length has 16 bits. A running download keeps the dialog open: its result
// is told when it ends.
#include "service/ui/PortJobDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace service::ui {

class KeyDownloadDialog : public PortJobDialog {
  Q_OBJECT
 public:
  explicit KeyDownloadDialog(QWidget* parent = nullptr);
  ~KeyDownloadDialog() override;
  void FormCreate();
  void Button48Click();
  void btnDowmloadRFIDClick();

  QLabel* Label51;
  QLineEdit* txtFilePath_RFID;
  QPushButton *Button48, *btnDowmloadRFID;

 private:
  QString succeeded_, failed_;
};

}  // namespace service::ui
