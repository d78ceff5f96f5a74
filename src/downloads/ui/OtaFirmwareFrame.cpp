#include "downloads/ui/OtaFirmwareFrame.h"

#include <QFileInfo>
#include <QGridLayout>

#include "catalog/FeatureFlags.h"
#include "core/AppContext.h"
#include "core/DebugLog.h"
#include "core/StartSwitches.h"
#include "core/ui/NamedWidget.h"
#include "downloads/TransferState.h"
#include "downloads/ui/UiLock.h"
#include "platform/Dialogs.h"

namespace downloads {

namespace {

const QString kOtaFeature = QStringLiteral("FTNNo_DownloadDFU_Ota");

}  // namespace

OtaFirmwareFrame::OtaFirmwareFrame(QWidget* parent, TextLookup texts) : QWidget(parent), texts_(std::move(texts)) {
  setObjectName(QStringLiteral("FirmwareFrame"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  lblSelectFile = core::Named<QLabel>("lblSelectFile", this);
  txtFileName = core::Named<QLineEdit>("txtFileName", this);
  btnSF = core::Named<QPushButton>("btnSF", this);
  btnDown = core::Named<QPushButton>("btnDown", this);
  btnDownload = core::Named<QPushButton>("btnDownload", this);
  proDFU = core::Named<QProgressBar>("proDFU", this);
  lblProgressInfo = core::Named<QLabel>("lblProgressInfo", this);
  grid->addWidget(lblSelectFile, 0, 0);
  grid->addWidget(txtFileName, 0, 1);
  grid->addWidget(btnSF, 0, 2);
  grid->addWidget(btnDown, 1, 1, Qt::AlignRight);
  grid->addWidget(btnDownload, 1, 2);
  grid->addWidget(proDFU, 2, 0, 1, 3);
  grid->addWidget(lblProgressInfo, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  proDFU->hide();
  lblProgressInfo->hide();
  btnSF->setText(QStringLiteral("..."));
  OnStart = [this] { OnFirmwareFrameStart(window()); };
  OnEnd = [this] { OnFirmwareFrameEnd(window()); };
  connect(btnSF, &QPushButton::clicked, this, &OtaFirmwareFrame::btnSFClick);
  connect(btnDown, &QPushButton::clicked, this, &OtaFirmwareFrame::btnDownClick);
  connect(btnDownload, &QPushButton::clicked, this, &OtaFirmwareFrame::btnDownloadClick);
  InitLanguage();
}

OtaFirmwareFrame::~OtaFirmwareFrame() { FreeWorker(); }

void OtaFirmwareFrame::InitLanguage() {
  lblSelectFile->setText(Text("lblSelectFile"));
  if (!Running()) btnDownload->setText(Text("msgDFU"));
  btnDown->setText(Text("Lang_Word_Download"));
  btnDown->setVisible(core::Switches().FactoryMode());
}

void OtaFirmwareFrame::RefreshSelectFileLabel() {
  lblSelectFile->repaint();
  lblSelectFile->hide();
  lblSelectFile->show();
}

void OtaFirmwareFrame::ApplyModel() {
  const bool ota = catalog::FtnLookupCur(kOtaFeature);
  setVisible(ota);
  if (QWidget* group = parentWidget() != nullptr ? parentWidget()->findChild<QWidget*>(QStringLiteral("fraDownDFU"))
                                                 : nullptr)
    group->setVisible(!ota);
  if (ota) RefreshSelectFileLabel();
}

void OtaFirmwareFrame::btnSFClick() {
  platform::FileRequest request;
  request.kind = platform::FileRequest::Kind::Open;
  request.filter = QStringLiteral("bin file(*.bin);;all file(*.*)");
  const QString path = platform::ChooseFile(request);
  if (path.isEmpty()) return;
  txtFileName->setText(path);
  core::Context().Get<TransferState>().DownloadFileName = QFileInfo(path).fileName();
  proDFU->hide();
  lblProgressInfo->hide();
  btnDownload->setEnabled(true);
  if (btnDown->isVisible()) btnDown->setEnabled(core::Switches().FactoryMode());
}

void OtaFirmwareFrame::btnDownClick() {
  if (catalog::FtnLookupCur(kOtaFeature)) StartOrStop(1);
}

void OtaFirmwareFrame::btnDownloadClick() {
  if (catalog::FtnLookupCur(kOtaFeature)) StartOrStop(2);
}

void OtaFirmwareFrame::StartOrStop(int mode) {
  const QString cancel = Text("msgCC");
  if (btnDownload->text() == cancel || btnDown->text() == cancel) {
    if (worker_ != nullptr) FreeWorker();
    ShowProgressText(FirmwareStopText(texts_));
    return;
  }
  try {
    OnWorkerStart();
    FreeWorker();
    if (!opInfo_) opInfo_ = std::make_unique<TDownFirmwareOtaOpInfo>();
    worker_ = new OtaDownloadThread();
    worker_->FileName = txtFileName->text().trimmed();
    worker_->Mode = mode;
    worker_->OpInfo = opInfo_.get();
    worker_->Port = port_;
    worker_->HandoverDelayMs = handoverDelayMs_;
    worker_->Texts = texts_;
    worker_->Events = {[this](const QString& text) { ShowProgressText(text); },
                       [](bool) {},  // the start handler has set the running state already
                       [this](int value) { SetProgressPosition(value); },
                       [this](int value) { SetProgressMax(value); },
                       [this](const QString& name, const QStringList& values) { ApplyUiState(name, values); }};
    endHandled_ = false;
    connect(worker_, &QThread::finished, this, &OtaFirmwareFrame::OnWorkerEnd);
    worker_->start();
  } catch (const std::exception& e) {
    core::WriteDebugLog(Text("Lang_Word_BreakDown") + u' ' + QString::fromLocal8Bit(e.what()) +
                        QStringLiteral("(ERRNO:20191029_104001)"));
  }
}

void OtaFirmwareFrame::FreeWorker() {
  if (worker_ != nullptr) {
    // Its synchronised calls are served while it ends, so its last texts come
    // first; its end handler runs here, before whatever the caller shows next.
    worker_->StopAndWait();
    disconnect(worker_, &QThread::finished, this, &OtaFirmwareFrame::OnWorkerEnd);
    if (!endHandled_) OnWorkerEnd();
    delete worker_;
    worker_ = nullptr;
  }
  opInfo_.reset();
}

void OtaFirmwareFrame::OnWorkerStart() {
  if (OnStart) OnStart();
  btnDownload->setText(Text("msgCC"));
  btnDown->setEnabled(false);
  proDFU->setValue(0);
  proDFU->repaint();
  lblProgressInfo->clear();
  // A file choice hid the label; the worker's texts must be seen.
  lblProgressInfo->show();
  lblProgressInfo->repaint();
}

void OtaFirmwareFrame::OnWorkerEnd() {
  if (endHandled_) return;
  endHandled_ = true;
  if (OnEnd) OnEnd();
  btnDownload->setText(Text("msgDFU"));
}

void OtaFirmwareFrame::ShowProgressText(const QString& text) {
  lblProgressInfo->setText(text);
  lblProgressInfo->repaint();
}

void OtaFirmwareFrame::SetProgressMax(int value) {
  proDFU->setMaximum(value);
  proDFU->repaint();
}

void OtaFirmwareFrame::SetProgressPosition(int value) {
  proDFU->setValue(value);
  proDFU->repaint();
}

void OtaFirmwareFrame::ApplyUiState(const QString& name, const QStringList& values) {
  const TDownFirmwareOtaOpInfo op = opInfo_ ? *opInfo_ : TDownFirmwareOtaOpInfo{};
  const bool on = values.value(0) == op.ValueOn;
  if (name == op.ProgressBarKey)
    proDFU->setVisible(on);
  else if (name == op.ProgressLabelKey)
    ShowProgressLabel(on);
}

}  // namespace downloads
