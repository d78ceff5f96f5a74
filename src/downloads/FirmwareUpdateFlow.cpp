#include "downloads/FirmwareUpdateFlow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "core/CodePages.h"
#include "core/DebugMarkers.h"
#include "core/Versions.h"
#include "downloads/ChunkFrame.h"
#include "downloads/EmptyFile.h"
#include "downloads/FirmwareFileLimits.h"
#include "platform/GuiThread.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/TextCommands.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

namespace {

constexpr int kAutoTestIntervalMs = 180000;
constexpr int kUpdateAnswerTries = 15;
constexpr int kUpdateAnswerPauseMs = 1000;
constexpr int kUpdateAnswerSize = 5;

// The version a firmware file carries: its own name's, else that of the nearest
// folder naming one. A folder further up ("dev2", "nv1") says nothing of the file.
QString FileVersion(const QString& path) {
  const QStringList parts = QDir::fromNativeSeparators(path).split(u'/', Qt::SkipEmptyParts);
  for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
    if (QString version = core::ExtractVersion(*part); !version.isEmpty()) return version;
  }
  return {};
}

}  // namespace

FirmwareUpdateFlow::FirmwareUpdateFlow(IFirmwareView& view, const DownloadEnv& env, QObject* parent)
    : QObject(parent), view_(view), env_(env), texts_(env.texts), transfer_(env.transfer) {
  timer4_.setInterval(kAutoTestIntervalMs);
  connect(&timer4_, &QTimer::timeout, this, &FirmwareUpdateFlow::Timer4Timer);
}

FirmwareUpdateFlow::~FirmwareUpdateFlow() {
  timer4_.stop();
  start_.Stop();
  progress_.Stop();
  if (sender_ != nullptr) {
    disconnect(sender_, nullptr, this, nullptr);
    run_->DfuCancelRequest = -1;
    // The sender uses this flow's port and run: it must end before they go,
    // and a chunk on a slow line can take minutes.
    sender_->Abandon();
    TransferThread::Release(sender_, sender_->StopAndWait());
  }
  StopDfuThread();
}

bool FirmwareUpdateFlow::Busy() const {
  return start_.Running() || progress_.Running() || sender_ != nullptr ||
         (DfuType1Worker != nullptr && DfuType1Worker->isRunning());
}

void FirmwareUpdateFlow::btnDownloadClick() {
  const catalog::ProfilePtr model = view_.Model();
  if (ChooseFirmwareMethod(*model) == FirmwareMethod::DfuType1) {
    ToggleDfuType1Download();
    return;
  }
  // The button shows the cancel caption exactly while a transfer runs; the
  // flow's own state decides, so the button works even when both captions
  // read alike (a language without these texts).
  if (Busy()) {
    // Once the whole image is on its way the update ends as it ends; a stop
    // now would only say "failed" for an update that is going through.
    if (run_ && run_->AllHandedOver) return;
    if (run_) run_->DfuCancelRequest = -1;
    view_.SetButtonCaption(Text("msgDFU"));
    if (start_.Running()) StopButtonTransfer();
    return;
  }
  const QString fileName = view_.FileText().trimmed();
  if (!QFileInfo::exists(fileName) || RefuseEmptyFile(fileName, *env_.prompts)) return;
  if (QFileInfo(fileName).size() > kMaxButtonFirmwareBytes) {
    env_.prompts->Show(core::Notice::Error(kFirmwareTooLargeKey));
    return;
  }
  view_.SetButtonBusy(true);
  start_.Start(StartTransfer(fileName, model), [this](std::exception_ptr error) {
    view_.SetButtonBusy(false);
    if (!error) return;
    const QString message = StepErrorText(error);
    view_.SetButtonCaption(Text("msgDFU"));
    EndButtonTransfer();
    env_.prompts->Show(core::Notice::PlainLiteral(message));
  });
}

Steps FirmwareUpdateFlow::StartTransfer(QString fileName, catalog::ProfilePtr model) {
  // The update_firmware header carries the file name as it stands.
  if (ChooseFirmwareMethod(*model) != FirmwareMethod::Framed) {
    if (const char* refusal = printer::RefusedNameKey({QFileInfo(fileName).fileName()})) {
      view_.SetButtonBusy(false);
      env_.prompts->Show(core::Notice::Error(QString::fromLatin1(refusal)));
      co_return;
    }
  }
  if (NeedsFirmwareVersionCheck(*model)) {
    bool go = false;
    for (Steps confirm = ConfirmVersion(fileName, &go); confirm.Resume();) co_yield confirm.Pause();
    // A stop clicked while the question was open has ended the run already.
    if (!go || start_.StopRequested()) {
      view_.SetButtonBusy(false);
      co_return;
    }
  }
  slot_ = std::make_unique<TransferSlot>(transfer_, QStringLiteral("firmware"));
  if (!slot_->Held()) {
    slot_.reset();
    view_.SetButtonBusy(false);
    env_.prompts->Show(core::TransferRunningNotice());
    co_return;
  }
  run_ = std::make_unique<FirmwareRun>();
  run_->FixedPacketSize = view_.UseFixedPacketSize();
  run_->AckRetry = RetriesFirmwareAck(*model);
  view_.LockForDfuDownload();
  locked_ = true;
  port_->Close();
  QString openError;
  if (!port_->Open(openError)) {
    view_.SetButtonCaption(Text("msgDFU"));
    EndButtonTransfer();
    co_return;
  }
  PortCloser closer(*port_);
  port_->DrainInput();

  const FirmwareMethod method = ChooseFirmwareMethod(*model) == FirmwareMethod::Framed
                                     ? FirmwareMethod::Framed
                                     : FirmwareMethod::UpdateFirmware;
  int chunkSize = kFirmwareDefaultChunkSize;
  for (Steps ask = AskChunkSize(method, &chunkSize); ask.Resume();) co_yield ask.Pause();

  LoadFirmware(fileName, chunkSize);
  if (method == FirmwareMethod::UpdateFirmware) {
    bool accepted = false;
    for (Steps ask = AskUpdateFirmware(transfer_.DownloadFileName, &accepted); ask.Resume();)
      co_yield ask.Pause();
    if (!accepted) {
      closer.CloseNow();
      EndButtonTransfer();
      co_return;
    }
  }

  closer.Release();
  LaunchTransfer(method);
  view_.SetButtonBusy(false);
}

void FirmwareUpdateFlow::LoadFirmware(const QString& fileName, int chunkSize) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  transfer_.ReadWholeFile(file);
  if (transfer_.DownloadBuffer.size() != file.size()) throw std::runtime_error(file.errorString().toStdString());
  transfer_.DownloadSize = static_cast<std::int32_t>(transfer_.DownloadBuffer.size());
  transfer_.DownloadFileName = QFileInfo(fileName).fileName();
  transfer_.ResetBlocks(chunkSize);
}

void FirmwareUpdateFlow::LaunchTransfer(FirmwareMethod method) {
  run_->DfuCancelRequest = 0;
  const int maximum = transfer_.DownloadBlockCount * transfer_.DownloadBlockKb;
  view_.SetProgressMax(maximum);
  view_.SetProgressVisible(true);
  view_.SetLabelVisible(true);
  FirmwareProgressView progressView{[this](int position, const QString& text) {
                                      view_.SetProgressPosition(position);
                                      view_.SetLabelText(text);
                                    },
                                    [this] {
                                      view_.SetProgressPosition(0);
                                      view_.SetProgressVisible(false);
                                      view_.SetLabelVisible(false);
                                    }};
  progress_.Start(FirmwareProgress(transfer_, *run_, maximum, progressView, texts_, *env_.prompts),
                  [this](std::exception_ptr) { OnSenderEnded(); });
  LaunchSender(method);
}

Steps FirmwareUpdateFlow::ConfirmVersion(QString fileName, bool* go) {
  *go = true;
  QString openError;
  std::optional<QString> version;
  if (port_->Open(openError)) {
    port_->DrainInput();
    version = view_.DetectProtocolAndVersion();
    port_->Close();
  }
  // A port that did not open, or a line that failed under the question (either
  // said why), gave no version to weigh, and nothing is sent to the printer.
  if (!version) {
    *go = false;
    co_return;
  }
  const QString printer = core::ExtractVersion(*version);
  const QString file = FileVersion(fileName);
  const char* doubt = nullptr;
  if (printer.isEmpty() || file.isEmpty())
    doubt = "_Err_Version_Unkonwn";
  else if (core::CompareVersions(printer, file) > 0)
    doubt = "_Err_Version_Worn";
  if (doubt == nullptr) co_return;
  core::Notice question;
  question.box = core::NoticeBox::YesNo;
  question.title = core::TextPiece::Key(QStringLiteral("_MSG_Title_Warn"));
  question.Then(QString::fromLatin1(doubt)).ThenLiteral(FillTwo(Text("VersionInfo"), printer, file));
  *go = env_.prompts->Ask(question);
}

Steps FirmwareUpdateFlow::AskChunkSize(FirmwareMethod method, int* size) {
  *size = kFirmwareDefaultChunkSize;
  if (method != FirmwareMethod::Framed) co_return;
  if (run_->FixedPacketSize) {
    *size = kFixedFirmwareChunkSize;
    co_return;
  }
  bool sent = false;
  for (Steps send = ClearAndSend(*port_, PackLengthQuery(), &sent); send.Resume();)
    co_yield send.Pause();
  if (!sent) co_return;
  // The pause ends with the answer's fourth byte; then a waiting read, so an
  // answer late or in pieces still has the port's read wait to come whole.
  PortReplyWatch answer(*port_, {.bytes = 4});
  co_yield UntilReply{ReplyWait(*port_, QString()), &answer};
  answer.Expect({.bytes = 4}, printer::WaitKind::ReadWait);
  co_yield UntilReply{port_->ReadWaitMs(), &answer};
  std::uint8_t reply[4] = {};
  int got = 0;
  if (port_->ReadAvailable(reply, 4, got) == 0) *size = FirmwareChunkSizeFromReply(reply, got);
}

Steps FirmwareUpdateFlow::AskUpdateFirmware(QString fileName, bool* accepted) {
  *accepted = false;
  std::uint8_t answer[kUpdateAnswerSize] = {};
  int got = 0;
  // Bytes left from before are no answer; a printer that will not stop sending gets no header.
  bool quiet = false;
  for (Steps clear = ClearStaleInput(*port_, nullptr, &quiet); clear.Resume();) co_yield clear.Pause();
  std::int32_t status = 0;
  if (quiet)
    for (Steps send = Send(*port_, BuildUpdateFirmwareHeader(fileName, transfer_.DownloadSize), &status);
         send.Resume();)
      co_yield send.Pause();
  // The printer answers "OK" at once, before anything else it may send: the
  // pause ends with those two bytes, so stray bytes that come later in the
  // second stay apart from the answer.
  PortReplyWatch twoBytes(*port_, {.bytes = 2});
  for (int attempt = 0; quiet && attempt < kUpdateAnswerTries && got == 0; ++attempt) {
    co_yield UntilReply{kUpdateAnswerPauseMs, &twoBytes};
    port_->ReadAvailable(answer, kUpdateAnswerSize, got);
  }
  if (core::BytesToTextUntilBlank(QByteArray(reinterpret_cast<const char*>(answer), got)) == u"OK") {
    *accepted = true;
    co_return;
  }
  const QString tag = got == 0   ? QStringLiteral("(ERRNO:01)")
                      : got == 1 ? QStringLiteral("(ERRNO:03)")
                                 : QStringLiteral("(ERRNO:02)(%1)").arg(got);
  view_.SetButtonCaption(Text("msgDFU"));
  env_.prompts->Show(core::Notice::Plain(QStringLiteral("msgPNR")).ThenLiteral(tag));
}

void FirmwareUpdateFlow::LaunchSender(FirmwareMethod method) {
  FirmwareSenderHost host{[this] {
                            platform::RunOnGuiThread([this] {
                              view_.SetLabelVisible(false);
                              view_.SetProgressVisible(false);
                            });
                          },
                          [this] { platform::RunOnGuiThread([this] { view_.SetButtonCaption(Text("msgDFU")); }); },
                          [this](const core::Notice& failure) {
                            platform::RunOnGuiThread([this, &failure] { env_.prompts->Show(failure); });
                          }};
  sender_ = new DfuThread(*port_, method, *run_, std::move(host), env_, this);
  connect(sender_, &QThread::finished, this, &FirmwareUpdateFlow::OnSenderEnded);
  sender_->start();
}

void FirmwareUpdateFlow::OnSenderEnded() {
  if (sender_ != nullptr && sender_->isFinished()) {
    sender_->wait();
    delete sender_;
    sender_ = nullptr;
  }
  if (sender_ == nullptr && !progress_.Running()) EndButtonTransfer();
}

void FirmwareUpdateFlow::StopButtonTransfer() {
  start_.Stop();
  port_->Close();
  EndButtonTransfer();
}

void FirmwareUpdateFlow::EndButtonTransfer() {
  view_.SetButtonBusy(false);
  slot_.reset();
  if (!locked_) return;
  locked_ = false;
  view_.UnlockAfterDfuDownload();
  emit Finished();
}

TransferEvents FirmwareUpdateFlow::DfuEvents() {
  const TDFUType1OpInfo op = *DfuType1OpInfo;
  return {[this](const QString& text) { view_.SetLabelText(text); },
          [this](bool running) { view_.SetLabelVisible(running); },
          [this](int position) { view_.SetProgressPosition(position); },
          [this](int maximum) { view_.SetProgressMax(maximum); },
          [this, op](const QString& name, const QStringList& values) {
            const bool on = !values.isEmpty() && values.first() == op.ValueOn;
            if (name == op.ProgressBarKey) view_.SetProgressVisible(on);
            if (name == op.ProgressLabelKey) view_.SetLabelVisible(on);
          }};
}

void FirmwareUpdateFlow::ToggleDfuType1Download() {
  // A stop waits for the worker while serving events: a second click then must
  // not stop (or start) again inside it.
  if (togglingDfu_) return;
  const QScopedValueRollback toggling(togglingDfu_, true);
  if (DfuType1Worker != nullptr && DfuType1Worker->isRunning()) {
    StopDfuThread();
    view_.SetLabelText(FirmwareStopText(texts_));
    return;
  }
  StopDfuThread();
  view_.LockForDfuDownload();
  if (!DfuType1OpInfo) DfuType1OpInfo = std::make_unique<TDFUType1OpInfo>();
  DfuType1Worker = new DfuType1Thread(env_, this);
  DfuType1Worker->FileName = view_.FileText().trimmed();
  DfuType1Worker->Events = DfuEvents();
  DfuType1Worker->OpInfo = DfuType1OpInfo.get();
  DfuType1Worker->Port = dfuPort_;
  dfuTerminateHandled_ = false;
  DfuType1Thread* worker = DfuType1Worker;
  connect(worker, &QThread::finished, this, [this, worker] {
    if (worker == DfuType1Worker && !dfuTerminateHandled_) OnDfuThreadTerminate();
  });
  worker->start();
}

void FirmwareUpdateFlow::StopDfuThread() {
  if (DfuType1Worker != nullptr) {
    DfuType1Thread* worker = DfuType1Worker;
    const bool ended = worker->StopAndWait();
    if (!dfuTerminateHandled_) OnDfuThreadTerminate();
    DfuType1Worker = nullptr;
    disconnect(worker, nullptr, this, nullptr);
    TransferThread::Release(worker, ended);
  }
  DfuType1OpInfo.reset();
}

void FirmwareUpdateFlow::OnDfuThreadTerminate() {
  dfuTerminateHandled_ = true;
  view_.UnlockAfterDfuDownload();
  emit Finished();
}

bool FirmwareUpdateFlow::StartAutoTest() {
  if (!core::IsDebugMode()) return false;
  timer4_.start();
  return true;
}

void FirmwareUpdateFlow::StopAutoTest() { timer4_.stop(); }

}  // namespace downloads
