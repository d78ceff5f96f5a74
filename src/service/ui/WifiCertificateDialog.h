#pragma once
// The enterprise Wi-Fi certificate dialog: one PKCS#12 file with its password
// or three PEM files go to the printer, and the server settings (identity, or
// user name and password) are read when it shows and written by its Set
// button. The conversion and the transfers run on a job thread; the dialog
// cannot be closed while one runs.
#include <QDialog>

#include "service/PortJobRunner.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace service::ui {

class WifiCertificateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit WifiCertificateDialog(QWidget* parent = nullptr);
  ~WifiCertificateDialog() override;

  void SetSecretType(int type);
  // Set wrote (or, failing part-way, may have written) the network key.
  bool NetworkKeyWritten() const { return networkKeyWritten_; }
  // What the dialog does as it shows: download type 0, the rows of the
  // security type, the server settings read from the printer.
  void PrepareShow();

  void cmbDownloadTypeChange();
  void btnSelect1();
  void btnSelect2(QLineEdit* edit);
  void btnDownloadClick();
  void btnDownloadPem(int row);
  void HttpSet();
  void btnCloseClick() { close(); }

  bool Busy() const { return jobs_.Busy(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildComponents();
  void ApplyLanguageTexts();
  void ArrangeForSecretType();
  void RunJob(QPushButton* button, std::function<void()> work);

  int secretType_ = 1;
  bool networkKeyWritten_ = false;
  PortJobRunner jobs_;
  QComboBox* cmbDownloadType = nullptr;
  QGroupBox *grpCertificate = nullptr, *grpPem = nullptr, *gServerSet = nullptr;
  QLineEdit *txtlblCertificate = nullptr, *txtcertPassword = nullptr;
  QLineEdit* pemEdits_[3] = {};
  QPushButton* pemDownloads_[3] = {};
  QLineEdit *txtUsername = nullptr, *txtPassword = nullptr, *txtDomain = nullptr;
  QLabel *lblUsername = nullptr, *lblPassword = nullptr, *lblDomain = nullptr;
  QPushButton *btnDownload = nullptr, *btnSet = nullptr, *btnClose = nullptr;
};

// The Wi-Fi page's certificate button: the dialog for the security type, modal.
// True when it wrote (or, failing part-way, may have written) the network key.
bool ShowWifiCertificateDialog(QWidget* parent, int secretType);

}  // namespace service::ui
