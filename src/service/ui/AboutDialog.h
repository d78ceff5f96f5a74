#pragma once
// The About box ("frmAbout"): product title, version, copyright, web site,
// e-mail and telephone of the edition or the language file, and the edition's
// logo. A click on the web site opens it (http or https only), a click on the
// e-mail address writes to it (mailto only).
#include <QDialog>

class QLabel;
class QPushButton;

namespace service::ui {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
  void FormShow();
  void lblWS1Click();
  void lblE1Click();

  QLabel *lblUnit, *lblVersion, *lblCR, *Image1;
  QLabel *lblWS, *lblWS1, *lblE, *lblE1, *lblT, *lblT1;
  QPushButton* btnClose;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace service::ui
