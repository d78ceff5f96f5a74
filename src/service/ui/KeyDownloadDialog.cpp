/*
 * Lets the user pick a key file and sends it in a background job, then shows one message for the
 * outcome. The path field is read-only, so its text comes from the file chooser after the name
 * check. The job and its end share a result value: the job writes it, and the end turns it into a
 * message.
 */
#include "service/ui/KeyDownloadDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/NamedWidget.h"
#include "platform/Dialogs.h"
#include "service/ServiceToolExchanges.h"
#include "service/ui/ServiceDialogTexts.h"

namespace service::ui {

KeyDownloadDialog::KeyDownloadDialog(QWidget* parent) : PortJobDialog(parent) {
  setObjectName(QStringLiteral("Form33"));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Label51 = core::Named<QLabel>("Label51", this);
  txtFilePath_RFID = core::Named<QLineEdit>("txtFilePath_RFID", this);
  txtFilePath_RFID->setReadOnly(true);
  Button48 = core::Named<QPushButton>("Button48", this);
  Button48->setText(QStringLiteral("..."));
  row->addWidget(Label51);
  row->addWidget(txtFilePath_RFID, 1);
  row->addWidget(Button48);
  column->addLayout(row);
  btnDowmloadRFID = core::Named<QPushButton>("btnDowmloadRFID", this);
  column->addWidget(btnDowmloadRFID);
  connect(Button48, &QPushButton::clicked, this, &KeyDownloadDialog::Button48Click);
  connect(btnDowmloadRFID, &QPushButton::clicked, this, &KeyDownloadDialog::btnDowmloadRFIDClick);
  // The busy flag goes straight into setDisabled: true locks the button when a job starts, false
  // frees it when the job ends.
  connect(&Jobs(), &PortJobRunner::BusyChanged, btnDowmloadRFID, &QWidget::setDisabled);
  FormCreate();
}

// The job's end reads this dialog's texts: it ends before they go.
KeyDownloadDialog::~KeyDownloadDialog() { Jobs().WaitIdle(kJobEndWaitMs); }

void KeyDownloadDialog::FormCreate() {
  SetCaptionFromKey(this, "btnDownloadRfid");
  SetCaptionFromKey(btnDowmloadRFID, "msgDL");
  SetCaptionFromKey(Label51, "lblSelectFile");
  succeeded_ = core::LangCurrentText("msgUS");
  failed_ = core::LangCurrentText("msgUF");
}

void KeyDownloadDialog::Button48Click() {
  const QString path = platform::ChooseFile({platform::FileRequest::Kind::Open, {}, QStringLiteral("*.pub"), {}, {}});
  if (path.isEmpty()) return;
  // Only the file name is checked, not its folders: for "/my keys/a.pub" the check sees "a.pub". A
  // refused name leaves the earlier path in the field.
  const QString refusal = core::CheckFileNameAscii(QFileInfo(path).fileName());
  if (!refusal.isEmpty()) return platform::ShowError(core::Language().msgTitleError, refusal);
  txtFilePath_RFID->setText(path);
}

void KeyDownloadDialog::btnDowmloadRFIDClick() {
  // Shared by both lambdas, so it outlives this call. It starts as NotOpened, the outcome that
  // ends without a message here.
  auto result = std::make_shared<KeyDownload>(KeyDownload::NotOpened);
  // The path is copied before the job starts, because widgets may be read only on the GUI thread.
  const QString path = txtFilePath_RFID->text();
  Jobs().Start([result, path] { *result = DownloadKeyFile(path); },
               [this, result] {
                 switch (*result) {
                   case KeyDownload::NotOpened:
                     return;
                   case KeyDownload::TooLarge:
                     return platform::ShowPlain(core::LangCurrentText("msgKeyFileTooLarge"));
                   case KeyDownload::Unreadable:
                     return platform::ShowPlain(core::Language().errFileNotExist);
                   case KeyDownload::Taken:
                     return platform::ShowPlain(succeeded_);
                   // A failed write and a refusal by the printer give the same message.
                   case KeyDownload::WriteFailed:
                   case KeyDownload::Refused:
                     return platform::ShowPlain(failed_);
                 }
               });
}

}  // namespace service::ui
