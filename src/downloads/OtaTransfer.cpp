/*
 * Sends a firmware file chunk by chunk and turns the outcome into the texts and bar the user sees.
 * Execute checks the file, takes the transfer slot, opens the port and drives OtaDownloadFile,
 * which settles the chunk size, in mode 2 hands the printer over first, and then passes packets to
 * SendChunk one at a time. The steps are nested coroutines that yield their pauses upward and
 * report through pointers, where a result left at its starting value means failure. The chunk size
 * must be final before the chunks are counted, because offsets, lengths and the bar's maximum
 * derive from it.
 */
#include "downloads/OtaTransfer.h"

#include <QFileInfo>
#include <stdexcept>

#include "core/DebugLog.h"
#include "core/TextEdits.h"
#include "downloads/ChunkFrame.h"
#include "downloads/EmptyFile.h"
#include "downloads/FirmwareFileLimits.h"
#include "downloads/PacketAhead.h"
#include "platform/Clock.h"
#include "printer_io/CommandNames.h"
#include "printer_io/TextCommands.h"

namespace downloads {

namespace {

constexpr int kOtaLineSize = 17;
constexpr int kPackLengthTries = 12;
constexpr int kPackLengthPauseMs = 500;
constexpr int kHandOverStepMs = 50;
constexpr int kReopenAttempts = 11;
constexpr int kReopenPauseMs = 500;
constexpr int kAfterSecondLineMs = 500;
constexpr int kAckReads = 5;
constexpr int kAckPauseStepMs = 30;
constexpr int kLastAckFirstPauseMs = 500;
// With the first pause, the last answer gets at most 500 + 30 * 500 = 15500 ms.
constexpr int kLastAckPolls = 30;
constexpr int kLastAckPollMs = 500;
// Counts the repeats only, so a refused chunk goes out at most four times.
constexpr int kMaxResends = 3;

}  // namespace

OtaTransfer::OtaTransfer(ITransferPort& port, TransferState& transfer, OtaOptions options, TransferEvents events,
                         FirmwareOpInfo opInfo, std::function<bool()> terminated, TextLookup texts)
    : port_(port),
      transfer_(transfer),
      options_(std::move(options)),
      events_(std::move(events), std::move(opInfo)),
      terminated_(std::move(terminated)),
      texts_(std::move(texts)) {}

QString OtaTransfer::FailureText(const QString& detail) const {
  QString text = JoinTexts(texts_, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_fail"),
                                    QStringLiteral("Lang_Word_Exclamation"), QStringLiteral("Lang_Word_Space"),
                                    QStringLiteral("msgRP")});
  if (!detail.isEmpty()) text += texts_(QStringLiteral("Lang_Word_Space")) + detail;
  return text;
}

Steps OtaTransfer::Execute() {
  const QFileInfo file(options_.fileName);
  // Existence is tested first, since the other two checks look at the file itself. A refusal
  // leaves both the slot and the port untouched.
  const QString refusal = !file.exists()                  ? QStringLiteral("_Err_FileNotExist")
                          : IsEmptyFile(options_.fileName) ? kEmptyFileKey
                          : file.size() > kMaxOtaFileBytes ? kFirmwareTooLargeKey
                                                           : QString();
  if (!refusal.isEmpty()) {
    events_.Text(texts_(refusal));
    events_.BarVisible(true);
    events_.LabelVisible(true);
    co_return;
  }
  // A local of the coroutine, so the slot stays held across the pauses below.
  const TransferSlot slot(transfer_, QStringLiteral("ota"));
  if (!slot.Held()) {
    events_.Text(FailureText({}));
    co_return;
  }
  events_.Running(true);
  events_.Text({});
  events_.BarVisible(true);
  events_.Position(0);

  port_.Close();
  QString openError;
  if (!port_.Open(openError)) {
    events_.Text(openError);
    co_return;
  }
  PortCloser closer(port_);
  int result = 0;
  QString detail;
  QString breakdown;
  try {
    // The pattern for running one coroutine inside another: Resume runs the inner one to its next
    // pause, which is yielded on to whoever drives this one, until the inner one is done.
    for (Steps run = OtaDownloadFile(options_.mode, &result, &detail); run.Resume();) co_yield run.Pause();
  } catch (const std::exception& e) {
    // An exception, such as a file that cannot be read, becomes an ordinary failure: its message
    // goes to the debug log and the user sees the general failure text.
    breakdown = QString::fromLocal8Bit(e.what());
    result = 0;
  }
  // The port is closed before the result is shown, whichever way the transfer ended.
  closer.CloseNow();
  if (!breakdown.isEmpty())
    core::WriteDebugLog(texts_(QStringLiteral("Lang_Word_BreakDown")) + u' ' + breakdown +
                  QStringLiteral(" (ERRNO:20190917_100301)"));
  if (result == 1) {
    events_.Text(JoinTexts(texts_, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_Success"),
                                    QStringLiteral("Lang_Word_Exclamation")}));
    events_.Position(0);
    events_.BarVisible(false);
  } else {
    events_.Text(FailureText(detail));
  }
}

Steps OtaTransfer::OtaGetPackLength(int* size) {
  *size = kOtaDefaultChunkSize;
  // No answer could be told apart, or the question did not go: the default size.
  bool sent = false;
  for (Steps send = ClearAndSend(port_, PackLengthQuery(), &sent); send.Resume();) co_yield send.Pause();
  if (!sent) co_return;
  PortReplyWatch answer(port_, {.bytes = 4});
  // Twelve pauses of up to 500 ms bound the wait at about 6 seconds. The first bytes to arrive end
  // it, and a reply shorter than four bytes is passed on with its length.
  for (int attempt = 0; attempt < kPackLengthTries; ++attempt) {
    co_yield UntilReply{kPackLengthPauseMs, &answer};
    std::uint8_t reply[4] = {};
    int got = 0;
    if (port_.Read(reply, 4, got) == 0 && got > 0) {
      *size = OtaChunkSizeFromReply(reply, got);
      co_return;
    }
  }
}

// Leaves reopened false both when a stop is asked and when no attempt opens the port; detail then
// holds the last open error, if there was one.
Steps OtaTransfer::HandOver(QString* detail, bool* reopened) {
  *reopened = false;
  const QByteArray line = BuildChunkLine(printer::CmdName_ota);
  events_.Text(texts_(QStringLiteral("Lang_All_00210215_13")));
  std::int32_t status = -1;
  for (Steps send = SendWithoutWaiting(port_, line, &status); send.Resume();) co_yield send.Pause();
  if (status == 0) events_.Text(texts_(QStringLiteral("Lang_All_00210215_14")));

  const int delay = options_.handoverDelayMs;
  // The first wait is a single pause; the second, of the same length, goes in 50 ms steps so that
  // it can show the seconds and notice a stop. The default delay makes 12 seconds in all.
  co_yield delay;
  const std::uint32_t start = platform::Clock().TickCount();
  while (platform::Clock().TickCount() - start < static_cast<std::uint32_t>(std::max(0, delay))) {
    if (Terminated()) co_return;
    const QString seconds = QString::number((platform::Clock().TickCount() - start) / 1000);
    events_.Text(core::FormatPercent(texts_(QStringLiteral("Lang_Word_WaitPrtReady")), {seconds}));
    co_yield kHandOverStepMs;
  }

  port_.Close();
  for (int attempt = 1; attempt <= kReopenAttempts; ++attempt) {
    if (Terminated()) co_return;
    QString error;
    if (port_.Open(error)) {
      *reopened = true;
      break;
    }
    *detail = error;
    // No pause follows the last attempt, so eleven attempts have ten pauses, 5 seconds together.
    if (attempt < kReopenAttempts) co_yield kReopenPauseMs;
  }
  if (!*reopened) co_return;
  detail->clear();
  // Replaces the size read before the restart; the caller counts the chunks only after this
  // returns.
  for (Steps ask = OtaGetPackLength(&chunkSize_); ask.Resume();) co_yield ask.Pause();
  for (Steps send = SendWithoutWaiting(port_, line, &status); send.Resume();) co_yield send.Pause();
  core::WriteDebugLog(QStringLiteral("Action:OtaDownloadFile,Step:second ota line,Res:%1").arg(status));
  co_yield kAfterSecondLineMs;
}

Steps OtaTransfer::OtaDownloadFile(int mode, int* result, QString* detail) {
  *result = 0;
  detail->clear();
  if (Terminated()) co_return;
  QFile file(options_.fileName);
  // Execute catches this and reports the failure.
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  fileSize_ = file.size();

  events_.Text(texts_(QStringLiteral("Lang_All_00210215_11")));
  for (Steps ask = OtaGetPackLength(&chunkSize_); ask.Resume();) co_yield ask.Pause();
  if (mode == 2) {
    bool reopened = false;
    for (Steps hand = HandOver(detail, &reopened); hand.Resume();) co_yield hand.Pause();
    if (!reopened) co_return;
  }

  const QByteArray line = BuildChunkLine(printer::CmdName_ota);
  // A line of another length would shift the framing of the chunks, so nothing is sent with it and
  // the result stays 0.
  if (line.size() != kOtaLineSize) co_return;
  // Rounds up: 10000 bytes in chunks of 1024 make 9 full ones and a tenth of 784 bytes.
  const qint64 count = fileSize_ / chunkSize_ + (fileSize_ % chunkSize_ != 0 ? 1 : 0);
  events_.Max(static_cast<int>(count));
  qint64 remaining = fileSize_;
  qint64 sent = 0;
  // The chunks are read in turn, each straight into its packet.
  PacketAhead packets([this, &file, &line](qint64 offset) {
    const qint64 length = std::min<qint64>(chunkSize_, fileSize_ - offset);
    // The read has no seek and relies on the file position, so packets must be built in ascending
    // order and once each. Building one twice would put the wrong bytes under the offsets that
    // follow.
    QByteArray packet = BuildFramedChunk(line, static_cast<std::uint32_t>(offset), length,
                                         [&file, length](char* into) { return file.read(into, length) == length; });
    if (packet.isEmpty()) throw std::runtime_error(file.errorString().toStdString());
    return packet;
  });
  for (qint64 i = 0; i < count; ++i) {
    if (Terminated()) co_return;
    const qint64 length = std::min<qint64>(chunkSize_, remaining);
    const qint64 offset = i * chunkSize_;
    const QByteArray packet = packets.Take(offset);
    // Does nothing after the last chunk, where next equals the file size. A call repeated for a
    // resend finds the packet already built and reads nothing.
    auto readNext = [&packets, next = offset + length, this] {
      if (next < fileSize_) packets.Prepare(next);
    };
    bool accepted = false;
    for (Steps send = SendChunk(packet, static_cast<std::uint32_t>(offset), length, i == count - 1, &sent, &accepted,
                                readNext);
         send.Resume();)
      co_yield send.Pause();
    if (!accepted) co_return;
    events_.Position(static_cast<int>(i + 1));
    remaining -= length;
  }
  if (count == 0) co_return;
  // Accepted chunks alone are not a success: the check of what follows the last answer must pass
  // too.
  bool clean = false;
  for (Steps trail = answers_.CheckTrail(&clean); trail.Resume();) co_yield trail.Pause();
  *result = clean ? 1 : 0;
}

Steps OtaTransfer::SendChunk(QByteArray packet, std::uint32_t offset, qsizetype length, bool last, qint64* sent,
                             bool* accepted, std::function<void()> meanwhile) {
  *accepted = false;
  const QString name = QFileInfo(options_.fileName).fileName();
  // Only a whole answer that refuses the chunk leads to another attempt. A failed write, a missing
  // answer or a stop ends the method with accepted still false.
  for (int attempt = 0; attempt <= kMaxResends; ++attempt) {
    if (Terminated()) co_return;
    std::uint8_t ack[kChunkAckSize] = {};
    // The answer read next must be this chunk's; a chunk that did not leave has no answer.
    bool clear = false;
    for (Steps drop = answers_.ClearBeforeChunk(&clear); drop.Resume();) co_yield drop.Pause();
    std::int32_t status = -1;
    if (clear)
      for (Steps send = SendWhile(port_, packet, &status, meanwhile); send.Resume();) co_yield send.Pause();
    // Still -1 when the input could not be cleared, so this one test covers that case and a failed
    // write.
    if (status != 0) co_return;
    // Counted on the first attempt only, or resends would push the shown KiB past the file's size.
    if (attempt == 0) *sent += length;
    bool got = false;
    auto collect = [this, last](std::uint8_t* into, bool* whole) { return CollectAck(last, into, whole); };
    for (Steps read = answers_.ReadOwnAnswer(offset, collect, ack, &got); read.Resume();) co_yield read.Pause();
    if (!got) co_return;
    events_.Text(core::FormatPercent(texts_(QStringLiteral("Lang_Word_DownloadFile")),
                                    {name, QString::number(fileSize_ / 1024), QString::number(*sent / 1024)}));
    if (ChunkAckAccepted(ack)) {
      *accepted = true;
      co_return;
    }
  }
}

Steps OtaTransfer::CollectAck(bool last, std::uint8_t* ack, bool* whole) {
  int got = 0;
  // Appends to what has already come, so an answer split over several reads is put together. The
  // clamp keeps got within the buffer whatever count the read reports.
  auto readMissing = [&] {
    int read = 0;
    port_.Read(ack + got, kChunkAckSize - got, read);
    got += std::clamp(read, 0, kChunkAckSize - got);
    *whole = got == kChunkAckSize;
  };
  *whole = false;
  if (!last) {
    PortReplyWatch rest(port_);
    // The pauses grow by 30 ms a round, from 30 up to 150.
    for (int k = 1; k <= kAckReads && got < kChunkAckSize; ++k) {
      if (Terminated()) co_return;
      readMissing();
      // Waits for the missing part only: after 3 of the 8 bytes, for 5 more.
      rest.Expect({.bytes = kChunkAckSize - got});
      if (got < kChunkAckSize) co_yield UntilReply{kAckPauseStepMs * k, &rest};
    }
    co_return;
  }
  // The last chunk's answer comes once the printer has checked the whole
  // image: these pauses give it that time and stay whole.
  co_yield kLastAckFirstPauseMs;
  for (int poll = 0; poll < kLastAckPolls && got < kChunkAckSize; ++poll) {
    if (Terminated()) co_return;
    co_yield kLastAckPollMs;
    readMissing();
  }
}

}  // namespace downloads
