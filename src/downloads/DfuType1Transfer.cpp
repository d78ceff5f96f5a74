#include "downloads/DfuType1Transfer.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "core/DebugLog.h"
#include "downloads/EmptyFile.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

constexpr int kAroundHeadMs = 100;
constexpr int kResultTries = 5;
constexpr int kResultPauseMs = 1000;
// The body is read from the file this much at a time: one read for many
// chunks.
constexpr qint64 kBodyReadBytes = 64 * kDfuChunkSize;

}  // namespace

DfuType1Transfer::DfuType1Transfer(ITransferPort& port, TransferState& transfer, QString fileName,
                                   TransferEvents events, FirmwareOpInfo opInfo, std::function<bool()> terminated,
                                   TextLookup texts)
    : port_(port),
      transfer_(transfer),
      fileName_(std::move(fileName)),
      events_(std::move(events), std::move(opInfo)),
      terminated_(std::move(terminated)),
      texts_(std::move(texts)) {}

QString DfuType1Transfer::ResultText(bool ok, bool restarted) const {
  QStringList keys =
      ok ? QStringList{QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_Success"),
                       QStringLiteral("Lang_Word_Exclamation"), QStringLiteral("Lang_Word_Space"),
                       QStringLiteral("msgSRP")}
         : QStringList{QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_fail"),
                       QStringLiteral("Lang_Word_Exclamation"), QStringLiteral("Lang_Word_Space"),
                       QStringLiteral("msgRP")};
  // A restart that did not go out is not announced: the printer would not come back by itself.
  if (ok && !restarted) keys = keys.mid(0, 3);
  return JoinTexts(texts_, keys) + MemorySizesText(texts_, fileSize_, sent_);
}

Steps DfuType1Transfer::Execute() {
  const bool missing = !QFileInfo::exists(fileName_);
  if (missing || IsEmptyFile(fileName_)) {
    events_.Text(texts_(missing ? QStringLiteral("_Err_FileNotExist") : kEmptyFileKey));
    events_.BarVisible(true);
    events_.LabelVisible(true);
    outcome_ = Outcome::Failed;
    co_return;
  }
  if (Terminated()) {
    outcome_ = Outcome::Stopped;
    co_return;
  }
  const TransferSlot slot(transfer_, QStringLiteral("dfu"));
  QFile file(fileName_);
  if (!slot.Held() || !file.open(QIODevice::ReadOnly)) {
    events_.Text(ResultText(false));
    outcome_ = Outcome::Failed;
    co_return;
  }
  fileSize_ = file.size();
  events_.Running(true);
  events_.Text({});
  events_.BarVisible(true);
  events_.Position(0);
  QString openError;
  if (!port_.Open(openError)) {
    outcome_ = Outcome::Failed;
    co_return;
  }
  PortCloser closer(port_);
  bool stopped = false;
  try {
    for (Steps run = Transfer(file, &stopped); run.Resume();) co_yield run.Pause();
  } catch (const std::exception& e) {
    core::WriteDebugLog(texts_(QStringLiteral("Lang_Word_BreakDown")) + u' ' + QString::fromLocal8Bit(e.what()) +
                  QStringLiteral(" (ERRNO:20190917_100301)"));
    outcome_ = Outcome::Failed;
  }
  if (stopped) outcome_ = Outcome::Stopped;
  std::int32_t restart = -1;
  if (outcome_ == Outcome::Succeeded) {
    for (Steps send = SendWithoutWaiting(
             port_, printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_reset_printer), &restart);
         send.Resume();)
      co_yield send.Pause();
  }
  closer.CloseNow();
  if (outcome_ == Outcome::Succeeded) {
    events_.Text(ResultText(true, restart == 0));
    events_.Position(0);
    events_.BarVisible(false);
  } else if (outcome_ == Outcome::Failed && !failureShown_) {
    events_.Text(ResultText(false));
  }
}

Steps DfuType1Transfer::Transfer(QFile& file, bool* stopped) {
  std::int32_t status = -1;
  for (Steps send =
           SendWithoutWaiting(port_, printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_dfu), &status);
       send.Resume();)
    co_yield send.Pause();
  if (status != 0) {
    events_.Text(texts_(QStringLiteral("Lang_All_00210082_11")) + texts_(QStringLiteral("Lang_All_00210082_20")));
    outcome_ = Outcome::Failed;
    failureShown_ = true;
    co_return;
  }
  co_yield kAroundHeadMs;
  const QByteArray head = file.read(kDfuHeadSize);
  if (head.size() != kDfuHeadSize) throw std::runtime_error("the file is shorter than its 76-byte head");
  // The answer is awaited once the printer has the whole head.
  for (Steps send = Send(port_, head, &status); send.Resume();) co_yield send.Pause();
  PortReplyWatch answerByte(port_, {.bytes = 1});
  co_yield UntilReply{kAroundHeadMs, &answerByte};
  std::uint8_t answer = 0;
  int got = 0;
  if (port_.Read(&answer, 1, got) != 0 || got < 1) {
    core::WriteDebugLog(QStringLiteral("Action:DfuType1,Step:head answer,Res:none"));
    outcome_ = Outcome::Failed;
    co_return;
  }

  const qint64 body = fileSize_ - kDfuHeadSize;
  const qint64 count = body / kDfuChunkSize + (body % kDfuChunkSize != 0 ? 1 : 0);
  events_.Max(static_cast<int>(count));
  sent_ = kDfuHeadSize;
  qint64 written = kDfuHeadSize;
  StreamWindow window;
  qint64 shown = -1;
  QByteArray bodyPart;
  qsizetype partUsed = 0;
  for (qint64 chunk = 1; chunk <= count; ++chunk) {
    if (Terminated()) {
      *stopped = true;
      co_return;
    }
    if (partUsed >= bodyPart.size()) {
      bodyPart = file.read(kBodyReadBytes);
      partUsed = 0;
      if (bodyPart.isEmpty()) throw std::runtime_error(file.errorString().toStdString());
    }
    const qsizetype size = std::min<qsizetype>(kDfuChunkSize, bodyPart.size() - partUsed);
    // A copy of its own: the port may keep what it is handed after the next read.
    const QByteArray data = bodyPart.sliced(partUsed, size);
    partUsed += size;
    bool sent = false;
    for (Steps send = SendBodyChunk(data, chunk == 1, chunk == count, window, &sent); send.Resume();)
      co_yield send.Pause();
    if (!sent) {
      outcome_ = Outcome::Failed;
      co_return;
    }
    written += data.size();
    // What the printer has: the bytes written but those that may still be on
    // their way. The progress changes only when the window was looked at.
    sent_ = std::max<qint64>(kDfuHeadSize, written - window.Bound());
    if (sent_ == shown) continue;
    shown = sent_;
    events_.Text(MemorySizesText(texts_, fileSize_, sent_));
    events_.Position(static_cast<int>(sent_ >= fileSize_ ? count : (sent_ - kDfuHeadSize) / kDfuChunkSize));
  }
  bool ok = false;
  for (Steps poll = PollResult(&ok, stopped); poll.Resume();) co_yield poll.Pause();
  if (!*stopped) outcome_ = ok ? Outcome::Succeeded : Outcome::Failed;
}

// The boot loader answers nothing until the whole body is in, so whatever waits
// (a byte the head answer left, stray input) can only be taken for the result:
// it goes before the first chunk, before the last, and in between whenever the
// window is looked at (a printer that keeps sending is thus found within
// 64 KiB, without a look at the input for every chunk). A chunk not written
// means the printer never had the whole body. The next chunks follow while a
// few are still on their way; the result is awaited once the printer has taken
// the last.
Steps DfuType1Transfer::SendBodyChunk(QByteArray data, bool first, bool last, StreamWindow& window, bool* sent) {
  *sent = false;
  bool quiet = true;
  if (first || last || window.NeedsLook())
    for (Steps clear = ClearStaleInput(port_, nullptr, &quiet); clear.Resume();) co_yield clear.Pause();
  if (!quiet) {
    core::WriteDebugLog(QStringLiteral("Action:DfuType1,Step:body,Res:the printer keeps sending"));
    co_return;
  }
  std::int32_t status = -1;
  // The last chunk's answer is the result.
  for (Steps send = last ? Send(port_, data, &status) : SendPiece(port_, data, &status, window); send.Resume();)
    co_yield send.Pause();
  if (last && status == 0) window.Looked(port_.Unsent());
  if (status != 0) core::WriteDebugLog(QStringLiteral("Action:DfuType1,Step:body,Res:%1").arg(status));
  *sent = status == 0;
}

Steps DfuType1Transfer::PollResult(bool* ok, bool* stopped) {
  *ok = false;
  PortReplyWatch resultByte(port_, {.bytes = 1});
  for (int attempt = 0; attempt < kResultTries; ++attempt) {
    if (Terminated()) {
      *stopped = true;
      co_return;
    }
    std::uint8_t result = 0xFF;
    int got = 0;
    if (port_.Read(&result, 1, got) == 0 && got == 1) {
      *ok = result == 0;
      core::WriteDebugLog(QStringLiteral("Action:DfuType1,Step:result,Res:%1").arg(result));
      co_return;
    }
    co_yield UntilReply{kResultPauseMs, &resultByte};
  }
}

}  // namespace downloads
