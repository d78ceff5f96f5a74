/*
 * Runs the start, cancel and erase buttons of the firmware page's screen group. A start click
 * locks the window, checks the request and hands Download to the step timer; Download opens the
 * port, loads the bytes into transfer_, has StartBinary or StartText announce them, then lets the
 * two-stage sender carry them. The start must come before PlanFor, because it sets the block size
 * the plan copies. Until the start is accepted a PortCloser owns closing the port; after that the
 * sender does, or Stop on a cancel. AcceptScreenFile is the separate check made when a file is
 * chosen.
 */
#include "downloads/ScreenDownloadFlow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/DebugLog.h"
#include "core/DebugMarkers.h"
#include "core/ImageConvert.h"
#include "core/ProgramEnvironment.h"
#include "core/TestWindowLog.h"
#include "downloads/ChunkFrame.h"
#include "downloads/EmptyFile.h"
#include "downloads/FileDownloadNames.h"
#include "downloads/PacketSizeQuery.h"
#include "downloads/ScreenStart.h"
#include "platform/AppPaths.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/Session.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

namespace {

constexpr int kTickMs = 10;
constexpr int kShortFinishWaitMs = 20;
constexpr int kLongFinishWaitMs = 2000;
constexpr int kAckTries = 10;
constexpr int kAckIntervalMs = 300;
constexpr int kUsbSettleMs = 50;
constexpr int kStartPauseMs = 500;
// Tries and interval work as a pair: 21 tries at 1000 ms give the text start an answer window of
// about 21 seconds, after the fixed pauses.
constexpr int kStartReadTries = 21;
constexpr int kStartReadIntervalMs = 1000;
constexpr int kFileInfoAnswerSize = 3;
constexpr int kFileInfoReadTries = 10;
constexpr int kFileInfoReadIntervalMs = 100;

const QString kTickTrace = QStringLiteral("Timer1Timer____x - enter____x");

// The group's timer trace: each tick goes to the developer test window's log
// and, in debug mode, with every step and its reply to the debug log.
TransferTrace Timer1Trace() {
  TransferTrace trace;
  trace.tick = [] {
    core::TestMainLog(kTickTrace);
    core::WriteDebugLog(kTickTrace);
  };
  trace.step = [](const QString& step, const QByteArray& reply) {
    // Tested before the message is built, so the hex dump costs nothing outside debug mode. A
    // two-byte reply "OK" is logged as "2:4F 4B".
    if (!core::IsDebugMode()) return;
    core::WriteDebugLog(QStringLiteral("Action:Timer1Timer,Step:%1,Res:%2:%3")
                            .arg(step)
                            .arg(reply.size())
                            .arg(QString::fromLatin1(reply.toHex(' ').toUpper())));
  };
  return trace;
}

}  // namespace

ScreenDownloadFlow::ScreenDownloadFlow(const DownloadEnv& env, core::ProgramEnvironment* environment, QObject* parent)
    : TwoStageFlow(env, parent), environment_(environment) {
  // Assigned in the body because trace_ belongs to the base class and cannot be in this
  // initializer list.
  trace_ = Timer1Trace();
}

void ScreenDownloadFlow::Button4Click(const ScreenDownloadRequest& request, IScreenDownloadView& view) {
  // The button's caption is the state that tells a cancel from a start, so every path that ends a
  // run must put the idle caption back, or the next click would be taken as a cancel.
  const bool stop = view.StartCaption() == RunningCaption();
  // A start click while the timer still runs other work is dropped without a Finished signal.
  if (!stop && timer_.Running()) return;
  // The same pair that ScreenKindFor maps to ScreenKind::Resources.
  const bool resources = request.downloadType == 0 && request.fileType == 1;
  // Locked before the checks, so each early return below has to unlock; once Run has begun, the
  // endings of Download, the error handler or Stop do it.
  if (!stop) view.LockWindow();
  if (resources) {
    // PlanFor reads this value later when it chooses the wait before the sender's first read.
    if (environment_ != nullptr) environment_->portKind = 1;
  }
  if (stop) {
    Stop(view);
    emit Finished(false);
    return;
  }
  if (resources && request.model->Files().lcdResourcesTip)
    prompts_->Show(core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("Lang_All_00210249_11")));
  if (request.path.trimmed().isEmpty()) {
    view.UnlockWindow();
    emit Finished(false);
    return;
  }
  // Download type 1 is a logo, which the printer stores under its id, so a blank id ends here
  // before the port is opened.
  if (request.downloadType == 1 && request.logoId.trimmed().isEmpty()) {
    view.UnlockWindow();
    TellError("mNID");
    emit Finished(false);
    return;
  }
  if (RefuseEmptyFile(request.path.trimmed(), *prompts_)) {
    view.UnlockWindow();
    emit Finished(false);
    return;
  }
  // The view is kept as a bare pointer by both the coroutine and the handler, so it must outlive
  // the run.
  Run(Download(request, &view), [this, view = &view](const QString& error) {
    view->SetStartCaption(IdleCaption());
    view->UnlockWindow();
    prompts_->Show(core::Notice::PlainLiteral(error));
  });
}

void ScreenDownloadFlow::Stop(IScreenDownloadView& view) {
  // The timer stops first: Download may be suspended inside sender_->Run(), and another step would
  // use the sender that the next line destroys.
  timer_.Stop();
  sender_.reset();
  view.HideProgress();
  view.SetEraseVisible(true);
  view.SetStartCaption(IdleCaption());
  // Once Download has released its PortCloser, a cancelled run has no other place here that closes
  // the port.
  port_->Close();
  view.UnlockWindow();
}

// Ends a run that was turned down before its start. A null key adds no box, as after LoadPayload,
// which has told its own failure. The port is not closed here; Download's PortCloser does that
// when the coroutine returns.
void ScreenDownloadFlow::EndRefused(IScreenDownloadView& view, const char* key) {
  view.SetStartCaption(IdleCaption());
  if (key != nullptr) TellError(key);
  view.UnlockWindow();
}

bool ScreenDownloadFlow::LoadPayload(ScreenKind kind, const QString& path, QByteArray* bytes) const {
  QString source = path;
  QString temporary;
  if (kind == ScreenKind::Logo) {
    // The logo goes as a 24-bit BMP of the PNG, made in the private temporary folder.
    QDir().mkpath(platform::paths::TempDir());
    temporary = platform::paths::TempDir() + QStringLiteral("logo.bmp");
    // The scale of 1.0 keeps the picture's own size; only the format changes.
    if (!core::LoadPngScaled(*prompts_, path, temporary, 1.0f)) return false;
    source = temporary;
  }
  QFile file(source);
  const bool read = file.open(QIODevice::ReadOnly);
  if (read) *bytes = file.readAll();
  // Closed before the removal below, since Windows does not delete a file that is still open
  // through QFile.
  file.close();
  if (!temporary.isEmpty()) QFile::remove(temporary);
  if (!read) TellError("_Err_FileNotExist");
  return read;
}

// Builds the sender's settings from the kind, the protocol and the model. Call it only after
// StartBinary or StartText, as the block size in transfer_ comes from them.
TwoStagePlan ScreenDownloadFlow::PlanFor(ScreenKind kind, bool binary, const catalog::ModelProfile& model) const {
  TwoStagePlan plan;
  BlockSenderOptions& options = plan.sender;
  options.blockSize = transfer_.DownloadBlockSize;
  options.form = binary ? PacketForm::FramedChunk : PacketForm::Block;
  options.tickIntervalMs = kTickMs;
  // The long wait needs both the text protocol and a model with screenLongPause: that pair gives
  // 2000 ms, every other one 20 ms.
  options.finishWaitMs = !binary && model.Files().screenLongPause ? kLongFinishWaitMs : kShortFinishWaitMs;
  // The fixed 50 ms wait applies only when the model asks for it and both port kinds match;
  // without an environment the port's own reply wait is used.
  const bool usbSettle = model.Files().lcdResourcesWait && environment_ != nullptr &&
                         environment_->portKind == 1 &&
                         (environment_->modelPortKind == 1 || environment_->modelPortKind == 2);
  options.preReadWaitMs = usbSettle ? kUsbSettleMs : ReplyWait(*port_, QStringLiteral("DL"));
  options.ackReadTries = kAckTries;
  options.ackReadIntervalMs = kAckIntervalMs;
  options.progressTotal = ProgressTotal::BlockCountKb;
  const ScreenFinish finish = ScreenFinishFor(kind, binary, ScreenFinishRulesOf(model));
  plan.finishLine = finish.line;
  plan.secondStage = finish.secondStage;
  plan.install.form = binary ? ReportForm::Binary : ReportForm::Text;
  plan.install.stallMs = stallMs_;
  return plan;
}

// The request is taken by value because the coroutine is resumed long after the click handler's
// reference has gone.
Steps ScreenDownloadFlow::Download(ScreenDownloadRequest request, IScreenDownloadView* view) {
  const ScreenKind kind = ScreenKindFor(request.downloadType, request.fileType);
  request.logoId = request.logoId.trimmed();
  view->SetStartCaption(RunningCaption());
  QString openError;
  if (!port_->Open(openError)) {
    EndRefused(*view, nullptr);
    co_return;
  }
  // Closes the port on every early return until Release is called further down.
  PortCloser closer(*port_);
  const QString name = QFileInfo(request.path).fileName();
  const bool binary = printer::CurrentSession().ProtocolMode() == 1;
  // A logo goes by its id; only the binary protocol's announcement names its file.
  const QStringList sentNames = kind != ScreenKind::Logo ? QStringList{name}
                                : binary                ? QStringList{name, request.logoId}
                                                        : QStringList{request.logoId};
  // Names are checked before anything is loaded or sent, and just those this protocol will send: a
  // logo's file name does not matter in text mode.
  if (const char* refusal = printer::RefusedNameKey(sentNames)) {
    EndRefused(*view, refusal);
    co_return;
  }
  QByteArray bytes;
  if (!LoadPayload(kind, request.path, &bytes)) {
    EndRefused(*view, nullptr);
    co_return;
  }
  transfer_.DownloadBuffer = bytes;
  // The size announced is that of the loaded bytes, so for a logo it is the BMP's size and not the
  // PNG's.
  transfer_.DownloadSize = static_cast<std::int32_t>(bytes.size());
  transfer_.DownloadFileName = name;

  bool started = false;
  // An inner coroutine is driven by hand: each Resume runs it to its next wait, and that wait is
  // yielded on to the timer. The result comes back through the started flag, which is valid once
  // the loop ends.
  for (Steps start = binary ? StartBinary(kind, request, &started) : StartText(kind, request, view, &started);
       start.Resume();)
    co_yield start.Pause();
  if (!started) {
    view->SetStartCaption(IdleCaption());
    prompts_->Show(core::Notice::Plain(QStringLiteral("msgPNR")));
    view->UnlockWindow();
    co_return;
  }
  if (binary) view->SetTransferText(texts_(QStringLiteral("Lang_Word_Waiting")));  // the start was accepted
  closer.Release();  // from here the sender closes the port

  PrepareSender(PlanFor(kind, binary, *request.model), view,
                texts_(binary ? QStringLiteral("UInfo1") : QStringLiteral("UInfo")));
  view->SetEraseVisible(false);
  for (Steps send = sender_->Run(); send.Resume();) co_yield send.Pause();

  // Read only after the loop has run the sender to its end. A failure gets no box here, only the
  // group's reset.
  const TwoStageSender::Outcome outcome = sender_->Result();
  if (outcome == TwoStageSender::Outcome::Failed) {
    view->HideProgress();
    view->SetEraseVisible(true);
    view->SetStartCaption(IdleCaption());
    view->UnlockWindow();
    co_return;
  }
  view->ResetScreenDownloadUI();
  view->UnlockWindow();
  succeeded_ = true;
  core::Notice success = core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_DownloadSuccess"));
  if (outcome == TwoStageSender::Outcome::Installed) {
    success.ThenLiteral(QStringLiteral("\n"));
  } else {
    // Sent only: the kind in brackets leads, the printer's own install follows.
    success.text.insert(success.text.begin(), {core::TextPiece::Literal(QStringLiteral("[")),
                                               core::TextPiece::Key(ScreenKindTextKey(kind)),
                                               core::TextPiece::Literal(QStringLiteral("]"))});
    success.Then(QStringLiteral("Lang_All_00210081_14"));
  }
  prompts_->Show(success);
}

// Asks for the chunk size, announces the file and waits for the answer. Success is written to ok
// only on the last line, so each early return leaves it false.
Steps ScreenDownloadFlow::StartBinary(ScreenKind kind, const ScreenDownloadRequest& request, bool* ok) {
  *ok = false;
  bool sent = false;
  for (Steps ask = AskStatedChunkSize(*port_, kSmallPacketSize, &transfer_.DownloadBlockSize, &sent); ask.Resume();)
    co_yield ask.Pause();
  if (!sent) co_return;

  const QString info = ScreenFileInfo(kind, transfer_.DownloadSize, transfer_.DownloadFileName, request.logoId);
  // The whole announcement is lower-cased, names included: a file "Logo.PNG" is announced as
  // "logo.png".
  const QByteArray line = printer::BuildCommandLine(printer::CmdVerbSetVal, printer::CmdName_file_info,
                                                    {printer::QuoteValue(platform::ToAnsi(info).toLower())});
  for (Steps ask = SendQuestion(*port_, line, &sent); ask.Resume();) co_yield ask.Pause();
  if (!sent) co_return;
  co_yield ReplyWait(*port_, QString());
  // All three bytes must arrive, though only the first two are compared: a bare "OK" of two bytes
  // is not accepted.
  std::uint8_t answer[kFileInfoAnswerSize] = {};
  int got = 0;
  std::int32_t status = 0;
  for (Steps read = ReadTimed(*port_, answer, kFileInfoAnswerSize, kFileInfoReadTries, kFileInfoReadIntervalMs,
                              false, &got, &status);
       read.Resume();)
    co_yield read.Pause();
  *ok = got == kFileInfoAnswerSize && answer[0] == 'O' && answer[1] == 'K';
}

Steps ScreenDownloadFlow::StartText(ScreenKind kind, const ScreenDownloadRequest& request, IScreenDownloadView* view,
                                    bool* ok) {
  *ok = false;
  // Stored before the start is sent; PlanFor later cuts the file into blocks of this size.
  transfer_.DownloadBlockSize = ReadDownloadPacketSize(*request.model);
  const ScreenTextStart start = ScreenStartText(kind, transfer_.DownloadFileName, request.logoId,
                                                transfer_.DownloadSize,
                                                request.model->Files().logoDownloadCommand);
  bool sent = false;
  for (Steps send = SendScreenStart(*port_, start, &sent); send.Resume();) co_yield send.Pause();
  if (!sent) co_return;
  // Models with lcdResourcesWait pause 500 ms and show the waiting text; the others pause a second
  // time, 1000 ms in all, before the answer is read.
  co_yield kStartPauseMs;
  if (request.model->Files().lcdResourcesWait)
    view->SetTransferText(texts_(QStringLiteral("Lang_Word_Waiting")));
  else
    co_yield kStartPauseMs;
  for (Steps read = ReadStartAnswer(*port_, kStartReadTries, kStartReadIntervalMs, ok); read.Resume();)
    co_yield read.Pause();
}

// Works without the port or a flow object, and reports by its return value so that the caller
// decides what to show.
core::Outcome AcceptScreenFile(const QString& path, int downloadType, std::int64_t limit) {
  const auto refused = [](const char* key) {
    return core::Outcome::Failed(core::Notice::Error(QString::fromLatin1(key)));
  };
  if (downloadType == 1) {
    // The picture as the screen shows it: within 320 x 240. A picture whose
    // header claims more is refused before anything decodes it.
    const QByteArray format = core::ImageFormatForFile(path);
    // With no recognised format there is no claimed size to test, and the conversion below
    // decides.
    if (!format.isEmpty()) {
      QImageReader chosen(path, format);
      if (const char* fault = ScreenSizeFault(core::ClaimedImageSize(chosen))) return refused(fault);
    }
    // Collects what the conversion would have shown, so its failure can be returned as an outcome.
    core::CaughtNotices conversion;
    if (!core::ConvertImageToPng(conversion, path, core::ChangedPngFile())) return conversion.Failure();
    QImageReader png(core::ChangedPngFile(), "png");
    QImage picture;
    if (const char* fault = ReadScreenPicture(png, &picture)) return refused(fault);
  }
  // Measures the chosen file itself, for a logo too, and not the converted PNG. A file of exactly
  // the limit passes.
  if (QFileInfo(path).size() > limit)
    return core::Outcome::Failed(
        core::Notice::ErrorTitled(QStringLiteral("_MSG_Title_Warn"), QStringLiteral("_E_MRS")));
  return core::Outcome::Done();
}

void ScreenDownloadFlow::Button5Click(const QString& logoId) { EraseLogo(logoId, DoneBox::BeforeClose); }

}  // namespace downloads
