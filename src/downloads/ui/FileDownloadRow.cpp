#include "downloads/ui/FileDownloadRow.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/AppContext.h"
#include "core/ui/NamedWidget.h"
#include "downloads/ChosenFileNames.h"
#include "downloads/FreeSpace.h"
#include "downloads/ui/DownloadButtonRun.h"
#include "downloads/ui/FrameSupport.h"
#include "downloads/ui/StoredListPage.h"
#include "downloads/ui/StoredPageSupport.h"
#include "platform/Dialogs.h"
#include "printer_io/CommandNames.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/Session.h"

namespace downloads {

namespace {

// Protocol mode 1 starts these downloads with the framed-chunk announcement
// of the main window's file download, which this row does not speak.
bool BlockProtocolInUse() { return printer::CurrentSession().ProtocolMode() != 1; }

}  // namespace

const QList<FileDownloadRowSpec>& FileDownloadRows() {
  static const QList<FileDownloadRowSpec> rows = {
      {"pnlPDF", "txtFilePath_PDF", "Button46", "btnDLPDF", "lblProgressInfo_PDF", "proDLPDF", "*.*", "lvPDFPage",
       printer::CmdName_application},
      {"pnlTemplate", "txtFilePath_CSV", "Button48", "btnDowmloadCSV", "lblProgressInfo_CSV", "proDLCSV", "*.csv",
       "lvCSVPage", printer::CmdName_csv_file},
  };
  return rows;
}

FileDownloadRow::FileDownloadRow(const FileDownloadRowSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec) {
  setObjectName(QLatin1String(spec.button) + QStringLiteral("Row"));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  txtFilePath = core::Named<QLineEdit>(spec.path, this);
  txtFilePath->setReadOnly(true);  // set by the chooser, after its checks
  browse = core::Named<QPushButton>(spec.browse, this);
  browse->setText(QStringLiteral("..."));
  button = core::Named<QPushButton>(spec.button, this);
  row->addWidget(txtFilePath, 1);
  row->addWidget(browse);
  row->addWidget(button);
  column->addLayout(row);
  auto* progress = new QHBoxLayout;
  progressLabel = core::Named<QLabel>(spec.label, this);
  progressBar = core::Named<QProgressBar>(spec.bar, this);
  progress->addWidget(progressLabel);
  progress->addWidget(progressBar, 1);
  column->addLayout(progress);
  run_ = new DownloadButtonRun(button, progressLabel, progressBar, this);
  connect(browse, &QPushButton::clicked, this, &FileDownloadRow::ChooseFilePath);
  connect(button, &QPushButton::clicked, this, &FileDownloadRow::DownloadClick);
  ApplyLanguage();
}

void FileDownloadRow::ApplyLanguage() {
  run_->SetIdleCaption(DownloadText(QStringLiteral("FormDownloadFont_btnDownload")));
}

void FileDownloadRow::ApplyModel() { button->setEnabled(BlockProtocolInUse()); }

void FileDownloadRow::ChooseFilePath() {
  const QString path =
      platform::ChooseFile({platform::FileRequest::Kind::Open, {}, QLatin1String(spec_.filter), {}, {}});
  if (path.isEmpty()) return;
  const std::optional<QString> refusal = ChosenNameRefusal(QFileInfo(path).fileName(), {}, DefaultTexts());
  if (refusal) return platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")), *refusal);
  txtFilePath->setText(path);
}

void FileDownloadRow::DownloadClick() {
  const QString path = txtFilePath->text();
  if (run_->ShowsCancel()) return run_->Cancel();
  if (path.isEmpty() || !BlockProtocolInUse()) return;
  if (!printer::OpenCurrentPort()) return;
  run_->ShowCancel();
  if (!QFileInfo(path).isFile()) {
    printer::CloseCurrentPort();
    return platform::ShowError(DownloadText(QStringLiteral("_MSG_Title_Error")),
                               DownloadText(QStringLiteral("_Err_FileNotExist")));
  }
  printer::DrainPortInput();
  StartOnOpenPort(path);
}

void FileDownloadRow::StartOnOpenPort(const QString& path) {
  TransferState& transfer = core::Context().Get<TransferState>();
  QByteArray file;
  ReadFreeSpace(transfer);
  if (!RefuseBusyTransfer(transfer) || !LoadFittingFile(path, transfer, file)) {
    printer::CloseCurrentPort();
    return;
  }
  transfer.DownloadFileName = QFileInfo(path).fileName().toUpper();
  transfer.DownloadBuffer = file;
  run_->Start({DownloadStartLine(spec_.kind, transfer.DownloadFileName), 0}, [this] { RefreshAfterDownload(); });
}

void FileDownloadRow::RefreshAfterDownload() {
  printer::DrainPortInput();
  if (auto* page = window()->findChild<StoredListPage*>(QLatin1String(spec_.listPage))) page->GetFileList();
  RereadFreeSpace();
}

void RegisterFileDownloadRows() {
  for (const FileDownloadRowSpec& spec : FileDownloadRows()) {
    mainwindow::RegisterWindowPart(QLatin1String(spec.host),
                                   [spec](mainwindow::MainWindow&) -> QWidget* { return new FileDownloadRow(spec); });
  }
}

}  // namespace downloads
