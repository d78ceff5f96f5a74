/*
 * Builds the certificate form in code under fixed object names, then fills in captions partly by
 * looking those names up. PrepareShow arranges the fields for the security type in secretType_ and
 * loads the printer's settings, so the type has to be set before it. The download buttons copy
 * their inputs and hand the work to RunJob, which locks Close and Set until the job ends. Set
 * writes directly, without the job runner, and records in networkKeyWritten_ that the network key
 * may have changed. ShowWifiCertificateDialog runs this sequence and returns that flag.
 */
#include "service/ui/WifiCertificateDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/ui/LanguageWidgets.h"
#include "platform/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "service/WifiCertificates.h"
#include "service/WifiServerSettings.h"
#include "service/ui/ProgramServiceEnv.h"

namespace service::ui {

namespace {

constexpr int kDialogHeight = 470;

QString Text(const char* key) { return core::LangCurrentText(key); }

// The object name matters beyond the display: ApplyLanguageTexts finds some labels by it, so
// renaming a widget here without changing the lookup leaves its caption empty.
template <typename Widget>
Widget* Named(const char* name, QWidget* parent) {
  auto* widget = new Widget(parent);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The chosen file's path, or nothing when its name is refused.
std::optional<QString> ChooseFile(const QString& filter) {
  platform::FileRequest request;
  request.filter = filter;
  const QString path = platform::ChooseFile(request);
  // A cancelled choice and a refused name both come back as nullopt, so the callers keep the path
  // that was in the edit.
  if (path.isEmpty()) return std::nullopt;
  const QString refused = core::CheckFileNameAscii(QFileInfo(path).fileName());
  if (!refused.isEmpty()) {
    platform::ShowError(core::Language().msgTitleError, refused);
    return std::nullopt;
  }
  return path;
}

// The boxes of a download job, carried to the GUI thread by the dialog facade.
std::shared_ptr<core::Prompts> JobPrompts() { return std::make_shared<core::DialogPrompts>(ProgramNoticeTexts()); }

}  // namespace

// BuildComponents has to come first, because ApplyLanguageTexts uses the combo box, group boxes
// and buttons through the member pointers it sets.
WifiCertificateDialog::WifiCertificateDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form28"));
  setModal(true);
  BuildComponents();
  ApplyLanguageTexts();
  core::ApplyLanguageFont(this);
  resize(width(), kDialogHeight);
}

// A job's completion callback holds this and one of the buttons, so the destructor waits for the
// runner before the members and child widgets go away.
WifiCertificateDialog::~WifiCertificateDialog() { jobs_.WaitIdle(kJobEndWaitMs); }

void WifiCertificateDialog::BuildComponents() {
  auto* column = new QVBoxLayout(this);
  auto* typeRow = new QHBoxLayout();
  typeRow->addWidget(Named<QLabel>("lblDownloadType", this));
  cmbDownloadType = Named<QComboBox>("cmbDownloadType", this);
  typeRow->addWidget(cmbDownloadType, 1);
  column->addLayout(typeRow);

  grpCertificate = Named<QGroupBox>("grpCertificateDownload", this);
  auto* p12 = new QGridLayout(grpCertificate);
  txtlblCertificate = Named<QLineEdit>("txtlblCertificate", grpCertificate);
  txtcertPassword = Named<QLineEdit>("txtcertPassword", grpCertificate);
  txtcertPassword->setEchoMode(QLineEdit::Password);
  auto* select1 = Named<QPushButton>("btnSelect1", grpCertificate);
  select1->setText(QStringLiteral("..."));
  btnDownload = Named<QPushButton>("btnDownload", grpCertificate);
  p12->addWidget(Named<QLabel>("lblCertificate", grpCertificate), 0, 0);
  p12->addWidget(txtlblCertificate, 0, 1);
  p12->addWidget(select1, 0, 2);
  p12->addWidget(Named<QLabel>("lblCertPassword", grpCertificate), 1, 0);
  p12->addWidget(txtcertPassword, 1, 1);
  p12->addWidget(btnDownload, 1, 2);
  column->addWidget(grpCertificate);
  connect(select1, &QPushButton::clicked, this, &WifiCertificateDialog::btnSelect1);
  connect(btnDownload, &QPushButton::clicked, this, &WifiCertificateDialog::btnDownloadClick);

  grpPem = Named<QGroupBox>("grpDownloadPem", this);
  auto* pem = new QGridLayout(grpPem);
  // The index i ties one row together: its edit, its download button and its CertificateRows
  // entry. btnDownloadPem gets the same number back and uses it for all three.
  for (int i = 0; i < 3; ++i) {
    const CertificateRow& row = CertificateRows()[static_cast<std::size_t>(i)];
    pemEdits_[i] = Named<QLineEdit>(row.pemEdit, grpPem);
    auto* select = Named<QPushButton>(row.pemSelect, grpPem);
    select->setText(QStringLiteral("..."));
    pemDownloads_[i] = Named<QPushButton>(row.pemDownload, grpPem);
    pem->addWidget(Named<QLabel>(row.caption, grpPem), i, 0);
    pem->addWidget(pemEdits_[i], i, 1);
    pem->addWidget(select, i, 2);
    pem->addWidget(pemDownloads_[i], i, 3);
    // The lambda copies this pointer, so the select button of row 2, for example, keeps writing to
    // pemEdits_[2] after the loop is over.
    QLineEdit* edit = pemEdits_[i];
    connect(select, &QPushButton::clicked, this, [this, edit] { btnSelect2(edit); });
    connect(pemDownloads_[i], &QPushButton::clicked, this, [this, i] { btnDownloadPem(i); });
  }
  column->addWidget(grpPem);
  // Connected after both group boxes exist, since the slot shows one and hides the other.
  connect(cmbDownloadType, &QComboBox::currentIndexChanged, this, &WifiCertificateDialog::cmbDownloadTypeChange);

  gServerSet = Named<QGroupBox>("gServerSet", this);
  auto* server = new QGridLayout(gServerSet);
  lblUsername = Named<QLabel>("lblUsername", gServerSet);
  lblPassword = Named<QLabel>("lblPassword", gServerSet);
  lblDomain = Named<QLabel>("lblDomain", gServerSet);
  txtUsername = Named<QLineEdit>("txtUsername", gServerSet);
  txtPassword = Named<QLineEdit>("txtPassword", gServerSet);
  txtPassword->setEchoMode(QLineEdit::Password);
  txtDomain = Named<QLineEdit>("txtDomain", gServerSet);
  btnSet = Named<QPushButton>("btnSet", gServerSet);
  server->addWidget(lblUsername, 0, 0);
  server->addWidget(txtUsername, 0, 1);
  server->addWidget(lblPassword, 1, 0);
  server->addWidget(txtPassword, 1, 1);
  server->addWidget(lblDomain, 2, 0);
  server->addWidget(txtDomain, 2, 1);
  server->addWidget(btnSet, 3, 1, Qt::AlignRight);
  column->addWidget(gServerSet);
  connect(btnSet, &QPushButton::clicked, this, &WifiCertificateDialog::HttpSet);

  btnClose = Named<QPushButton>("btnClose", this);
  column->addWidget(btnClose, 0, Qt::AlignRight);
  connect(btnClose, &QPushButton::clicked, this, &WifiCertificateDialog::btnCloseClick);
}

void WifiCertificateDialog::ApplyLanguageTexts() {
  setWindowTitle(Text("lblCertificateDownload"));
  // Tries a label first, then a button. A name that matches neither is passed over silently, so a
  // misspelt name shows up only as a missing caption.
  const auto caption = [this](const char* name, const QString& text) {
    if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->setText(text);
    else if (auto* button = findChild<QAbstractButton*>(QLatin1String(name))) button->setText(text);
  };
  caption("lblDownloadType", Text("lblDownloadType"));
  const QString p12 = Text("GCertificateDownload") + QStringLiteral("(.p12 or .pfx)");
  const QString pems = Text("gDownloadPem") + QStringLiteral("(.pem)");
  // The combo box is already connected here. Adding the first entry to an empty box moves the
  // index from -1 to 0, which would call cmbDownloadTypeChange in the middle of the refill;
  // blocking the signals prevents that.
  cmbDownloadType->blockSignals(true);
  cmbDownloadType->clear();
  cmbDownloadType->addItems({p12, pems});
  cmbDownloadType->blockSignals(false);
  grpCertificate->setTitle(p12);
  grpPem->setTitle(pems);
  caption("lblCertificate", Text("certificate"));
  // One string serves as both object name and language key here, so the two must stay equal for
  // these labels. lblCertificate is set apart because its key differs from its name.
  for (const char* key : {"lblCertPassword", "lblClientkey", "lblClientCert", "lblRootCA"}) caption(key, Text(key));
  btnDownload->setText(Text("FormDownloadFont_btnDownload"));
  for (QPushButton* button : pemDownloads_) button->setText(Text("FormDownloadFont_btnDownload"));
  gServerSet->setTitle(Text("gServerSet"));
  lblUsername->setText(Text("FormWifiSetting_lblSSID"));
  lblPassword->setText(Text("FormWifiSetting_lblPWD"));
  lblDomain->setText(Text("lblDomain"));
  btnSet->setText(core::SharedText(QStringLiteral("Lang_Word_Set")));
  btnClose->setText(Text("FormRTC_btnClose"));
}

// Just stores the type. The visible fields and the loaded settings follow at the next PrepareShow.
void WifiCertificateDialog::SetSecretType(int type) { secretType_ = type; }

// The settings are read on the calling thread, so this returns after the read has finished. When
// nothing could be read, the edits keep what they hold, which is empty in a new dialog.
void WifiCertificateDialog::PrepareShow() {
  cmbDownloadType->setCurrentIndex(0);
  // Called explicitly because the index is normally 0 already after the texts were filled in;
  // setCurrentIndex(0) then emits no signal and both group boxes would stay visible.
  cmbDownloadTypeChange();
  ArrangeForSecretType();
  if (const std::optional<EapServerSettings> read = ReadEapServerSettings(ProgramServiceEnv(), secretType_)) {
    // The identity is loaded for kEapTls, the user name and password for kEapPeap; a type that is
    // neither loads nothing.
    if (secretType_ == kEapTls) txtDomain->setText(read->identity);
    if (secretType_ == kEapPeap) {
      txtUsername->setText(read->userName);
      txtPassword->setText(read->password);
    }
  }
}

// Any type other than kEapTls gets the user name and password rows. The casts give the braced
// lists a single element type, which the mixed label and edit pointers lack.
void WifiCertificateDialog::ArrangeForSecretType() {
  const bool tls = secretType_ == kEapTls;
  for (QWidget* w : {static_cast<QWidget*>(lblDomain), static_cast<QWidget*>(txtDomain)}) w->setVisible(tls);
  for (QWidget* w : {static_cast<QWidget*>(lblUsername), static_cast<QWidget*>(txtUsername),
                     static_cast<QWidget*>(lblPassword), static_cast<QWidget*>(txtPassword)})
    w->setVisible(!tls);
}

void WifiCertificateDialog::cmbDownloadTypeChange() {
  // Index 0 is the PKCS#12 entry, matching the order of addItems in ApplyLanguageTexts; any other
  // index shows the PEM group.
  const bool p12 = cmbDownloadType->currentIndex() == 0;
  grpCertificate->setVisible(p12);
  grpPem->setVisible(!p12);
}

void WifiCertificateDialog::btnSelect1() {
  if (const auto path = ChooseFile(QStringLiteral("*.p12 *.pfx (*.p12 *.pfx)"))) txtlblCertificate->setText(*path);
}

void WifiCertificateDialog::btnSelect2(QLineEdit* edit) {
  if (const auto path = ChooseFile(QStringLiteral("*.pem (*.pem)"))) edit->setText(*path);
}

// Locks the pressed button, Close and Set before the start, so the completion callback cannot run
// ahead of the locking. The other download buttons stay enabled, which is why a start can be
// refused.
void WifiCertificateDialog::RunJob(QPushButton* button, std::function<void()> work) {
  button->setEnabled(false);
  btnClose->setEnabled(false);
  btnSet->setEnabled(false);
  const bool started = jobs_.Start(std::move(work), [this, button] {
    button->setEnabled(true);
    btnClose->setEnabled(true);
    btnSet->setEnabled(true);
  });
  // A refused start gives back just the pressed button. Close and Set stay locked for the job that
  // is still running, whose own callback enables them.
  if (!started) button->setEnabled(true);
}

// File name and password are copied out of the edits before the job starts, so the worker reads no
// widget. The language object is captured by reference and has to outlive the job.
void WifiCertificateDialog::btnDownloadClick() {
  if (txtlblCertificate->text().isEmpty()) return;
  // The worker tells through the dialog boxes: a send's failure shows while the port is still open.
  RunJob(btnDownload, [file = txtlblCertificate->text(), password = txtcertPassword->text(),
                       &language = core::Language(), prompts = JobPrompts()] {
    InstallPkcs12(language, *prompts, OpenSslProgram(), file, password);
  });
}

// The row must be 0 to 2, the size of the PEM arrays.
void WifiCertificateDialog::btnDownloadPem(int row) {
  const QString path = pemEdits_[row]->text();
  if (path.isEmpty()) return;
  const CertificateRow& info = CertificateRows()[static_cast<std::size_t>(row)];
  // The capture of info refers to the table entry itself, not to a local copy, so that table must
  // outlive the job.
  RunJob(pemDownloads_[row], [path, &info, prompts = JobPrompts()] { DownloadPemFile(*prompts, path, info); });
}

void WifiCertificateDialog::HttpSet() {
  // Guards direct calls too; a click cannot arrive during a job because RunJob disables the
  // button.
  if (Busy()) return;
  // The three texts are passed whatever the type, hidden fields included. A failed write still
  // counts for the flag below, since the key may have gone out before the failure, and nothing
  // sets the flag back to false.
  const EapWrite result = WriteEapServerSettings(ProgramServiceEnv(), secretType_,
                                                 {txtUsername->text(), txtPassword->text(), txtDomain->text()});
  // The password goes to the key the Wi-Fi page writes too.
  if (!txtPassword->text().trimmed().isEmpty() && (result == EapWrite::Written || result == EapWrite::WriteFailed))
    networkKeyWritten_ = true;
}

void WifiCertificateDialog::closeEvent(QCloseEvent* event) {
  if (Busy()) event->ignore();
  else QDialog::closeEvent(event);
}

// Escape reaches a QDialog through reject() without a close event, so the check in closeEvent
// alone would let the dialog go during a job.
void WifiCertificateDialog::reject() {
  if (!Busy()) QDialog::reject();
}

// The settings are read before the dialog appears. The modal result is not used: a key written by
// Set is reported however the dialog was closed.
bool ShowWifiCertificateDialog(QWidget* parent, int secretType) {
  WifiCertificateDialog dialog(parent);
  dialog.SetSecretType(secretType);
  dialog.PrepareShow();
  platform::ui::ExecModal(dialog);
  return dialog.NetworkKeyWritten();
}

}  // namespace service::ui
