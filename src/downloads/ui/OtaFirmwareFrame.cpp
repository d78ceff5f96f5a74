#include "downloads/ui/OtaFirmwareFrame.h"

#include <QPointer>
#include <QScopedValueRollback>

#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/DebugLog.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "downloads/ui/UiLock.h"
#include "program/SettingsStore.h"

namespace downloads {

namespace {

// The settings' pause (a developer may change it in debug mode), without a
// settings store the default.
int SettingsHandoverDelayMs() {
  program::SettingsStore* settings = core::Context().Find<program::SettingsStore>();
  return settings != nullptr ? settings->OtaDelayMs(core::EnvironmentDebugMode()) : kOtaDefaultHandoverDelayMs;
}

bool OtaOffered() { return catalog::SelectedProfile()->Tools().otaFirmware; }

}  // namespace

OtaFirmwareFrame::OtaFirmwareFrame(QWidget* parent, TextLookup texts)
    : FirmwareFileFrame(parent, "btnDown", SecondButtonOrder::BeforeUpdate),
      btnDown(SecondButton()),
      texts_(std::move(texts)) {
  setObjectName(QStringLiteral("FirmwareFrame"));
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
  const bool ota = OtaOffered();
  setVisible(ota);
  if (QWidget* group = parentWidget() != nullptr ? parentWidget()->findChild<QWidget*>(QStringLiteral("fraDownDFU"))
                                                 : nullptr)
    group->setVisible(!ota);
  if (ota) RefreshSelectFileLabel();
}

void OtaFirmwareFrame::btnSFClick() {
  const bool running = Running();
  if (ChooseFirmwareFile(QStringLiteral("bin file(*.bin);;all file(*.*)"), running).isEmpty()) return;
  // While a run is under way the download button stays off: the update button is its stop.
  if (btnDown->isVisible() && !running) btnDown->setEnabled(core::Switches().FactoryMode());
}

void OtaFirmwareFrame::btnDownClick() {
  if (OtaOffered()) StartOrStop(1);
}

void OtaFirmwareFrame::btnDownloadClick() {
  if (OtaOffered()) StartOrStop(2);
}

void OtaFirmwareFrame::StartOrStop(int mode) {
  // A stop waits for the worker while serving events: a second click then must
  // not stop (or start) again inside it.
  if (toggling_) return;
  const QScopedValueRollback toggling(toggling_, true);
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
    worker_ = new OtaDownloadThread(ProgramDownloadEnv(texts_));
    worker_->FileName = txtFileName->text().trimmed();
    worker_->Mode = mode;
    worker_->OpInfo = opInfo_.get();
    worker_->Port = port_;
    worker_->HandoverDelayMs = handoverDelayMs_ >= 0 ? handoverDelayMs_ : SettingsHandoverDelayMs();
    // A worker that outlived its stop may still report after the frame is gone.
    const QPointer<OtaFirmwareFrame> frame(this);
    worker_->Events = {[frame](const QString& text) { if (frame) frame->ShowProgressText(text); },
                       [](bool) {},  // the start handler has set the running state already
                       [frame](int value) { if (frame) frame->SetProgressPosition(value); },
                       [frame](int value) { if (frame) frame->SetProgressMax(value); },
                       [frame](const QString& name, const QStringList& values) {
                         if (frame) frame->ApplyUiState(name, values);
                       }};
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
    const bool ended = worker_->StopAndWait();
    disconnect(worker_, &QThread::finished, this, &OtaFirmwareFrame::OnWorkerEnd);
    if (!endHandled_) OnWorkerEnd();
    TransferThread::Release(worker_, ended);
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

void OtaFirmwareFrame::ApplyUiState(const QString& name, const QStringList& values) {
  const TDownFirmwareOtaOpInfo op = opInfo_ ? *opInfo_ : TDownFirmwareOtaOpInfo{};
  const bool on = values.value(0) == op.ValueOn;
  if (name == op.ProgressBarKey)
    proDFU->setVisible(on);
  else if (name == op.ProgressLabelKey)
    ShowProgressLabel(on);
}

}  // namespace downloads
