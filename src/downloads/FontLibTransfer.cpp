/*
 * Sends a font library file to the printer packet by packet as a chain of coroutines. Execute
 * checks the file, takes the transfer slot, opens the port and drives Run; Run asks the printer
 * through AskPrinter, then passes each block to SendPacket, which collects its acknowledgement
 * through CollectAck. Each level hands the pauses of the one below up to its caller, so waiting is
 * done by whoever resumes Execute. The levels share outcome_, which has to be set before
 * ResultText is called, and the terminated callback is looked at between sends.
 */
#include "downloads/FontLibTransfer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "core/DebugLog.h"
#include "downloads/BlockPacket.h"
#include "downloads/EmptyFile.h"
#include "platform/Clock.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"

namespace downloads {

namespace {

constexpr int kAsks = 2;
constexpr int kAnswerPollMs = 20;
constexpr int kAnswerPolls = 26;  // 500 ms: the answer is taken as soon as both bytes are in
constexpr int kAckPollMs = 5;
constexpr int kRetryStepMs = 20;
// Counts repeats after the first send, so a packet goes out four times at most.
constexpr int kMaxResends = 3;
constexpr int kProgressStepDivisor = 50;

}  // namespace

// 4095 bytes give 1 packet, 4096 give 2 and 10000 give 3. A negative size counts as 0 and gives 1.
std::int64_t FontLibPacketCount(std::int64_t size) { return std::max<std::int64_t>(size, 0) / kFontLibBlockSize + 1; }

QByteArray BuildFontLibPacket(std::uint32_t index, const QByteArray& data) {
  return BuildBlockPacket(index, data, kFontLibBlockSize, kFontLibPad);
}

FontLibType1Transfer::FontLibType1Transfer(ITransferPort& port, TransferState& transfer, FontLibOptions options,
                                           TransferEvents events, FontLibOpInfo opInfo,
                                           std::function<bool()> terminated, TextLookup texts)
    : port_(port),
      transfer_(transfer),
      options_(std::move(options)),
      events_(std::move(events)),
      op_(std::move(opInfo)),
      terminated_(std::move(terminated)),
      texts_(std::move(texts)) {}

void FontLibType1Transfer::UiState(const QString& key, const QString& value) const {
  if (events_.OnUiState) events_.OnUiState(key, {value});
}

void FontLibType1Transfer::MemoLine(const QString& line) const { UiState(op_.MemoAddKey, line); }

void FontLibType1Transfer::MemoAppend(const QString& text) const { UiState(op_.MemoAppendKey, text); }

// The wording follows outcome_: success ignores the failure text, while every other outcome, a
// stop included, uses that text or, when it is empty, the general failure words. The "msgRP" text
// is added only for a run that had the port open.
QString FontLibType1Transfer::ResultText(bool portOpened, const QString& failure) const {
  QString text = outcome_ == Outcome::Succeeded
                     ? JoinTexts(texts_, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_Space"),
                                          QStringLiteral("Lang_Word_Success"), QStringLiteral("Lang_Word_Exclamation")})
                 : !failure.isEmpty()
                     ? failure
                     : JoinTexts(texts_, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_Space"),
                                          QStringLiteral("Lang_Word_fail"), QStringLiteral("Lang_Word_Exclamation")});
  if (portOpened) text += Text("Lang_Word_Space") + Text("msgRP");
  return text;
}

Steps FontLibType1Transfer::Execute() {
  auto report = [this](const QString& text) {
    if (events_.OnProgressText) events_.OnProgressText(text);
  };
  const bool missing = !QFileInfo::exists(options_.fileName);
  if (missing || IsEmptyFile(options_.fileName)) {
    if (events_.OnRunningChanged) events_.OnRunningChanged(true);
    UiState(op_.ProgressBarKey, op_.ValueOn);
    report(missing ? Text("_Err_FileNotExist") : texts_(kEmptyFileKey));
    outcome_ = Outcome::Failed;
    co_return;
  }
  // A stop requested before the start ends the run without a report and without touching slot or
  // port.
  if (Terminated()) {
    outcome_ = Outcome::Stopped;
    co_return;
  }
  QElapsedTimer run;
  run.start();
  // A local of the coroutine, so the slot stays taken across all pauses until Execute ends or is
  // destroyed.
  const TransferSlot slot(transfer_, QStringLiteral("fontlib"));
  QFile file(options_.fileName);
  if (!slot.Held() || !file.open(QIODevice::ReadOnly)) {
    outcome_ = Outcome::Failed;
    report(ResultText(false, {}));
    co_return;
  }
  if (events_.OnRunningChanged) events_.OnRunningChanged(true);
  report({});
  UiState(op_.ProgressBarKey, op_.ValueOn);
  // The maximum equals the index of the last packet: 10000 bytes give 2, for packets 0 to 2. Run
  // reports these indexes as positions.
  if (events_.OnProgressMax) events_.OnProgressMax(static_cast<int>(file.size() / kFontLibBlockSize));
  if (events_.OnProgressPosition) events_.OnProgressPosition(0);

  QString openError;
  if (!port_.Open(openError)) {
    failureText_ = Text("Lang_OpenPortFail1");
    MemoLine(failureText_);
    outcome_ = Outcome::Failed;
    report(ResultText(false, failureText_));
    MemoLine(ResultText(false, failureText_));
    co_return;
  }
  MemoLine(Text("Lang_OpenPortSucc"));
  PortCloser closer(port_);
  try {
    // Resumes Run and passes each of its pauses on. The loop stands inside the try because Run
    // throws when the file cannot be read in full.
    for (Steps steps = Run(file); steps.Resume();) co_yield steps.Pause();
  } catch (const std::exception& e) {
    // The port is closed before the failure is reported, as on the normal path. A catch block may
    // hold co_return but no co_yield, so no pause can be added here.
    closer.CloseNow();
    outcome_ = Outcome::Failed;
    core::WriteDebugLog(Text("Lang_Word_BreakDown") + u' ' + QString::fromLocal8Bit(e.what()) +
                        QStringLiteral(" (ERRNO:20190925_190401)"));
    report(JoinTexts(texts_, {QStringLiteral("Lang_Word_Download"), QStringLiteral("Lang_Word_fail"),
                              QStringLiteral("Lang_Word_Exclamation")}));
    co_return;
  }
  // The port closes only after the last answer was read.
  closer.CloseNow();
  QString text = ResultText(true, failureText_);
  // Whole seconds, rounded down, counted from before the port was opened: 12900 ms shows as
  // "(12S)".
  if (options_.debugMode) text += u'(' + QString::number(run.elapsed() / 1000) + QStringLiteral("S)");
  report(text);
  MemoLine(text);
  // Only success hides the bar; after a failure or a stop it stays visible.
  if (outcome_ == Outcome::Succeeded) UiState(op_.ProgressBarKey, op_.ValueOff);
}

Steps FontLibType1Transfer::Run(QFile& file) {
  bool allowed = false;
  for (Steps ask = AskPrinter(&allowed); ask.Resume();) co_yield ask.Pause();
  if (!allowed) {
    // AskPrinter sets outcome_ only for a stop. A failed send or a missing answer leaves it at
    // NotStarted and becomes a failure here, while Stopped is kept.
    if (outcome_ == Outcome::NotStarted) outcome_ = Outcome::Failed;
    co_return;
  }
  const std::int64_t count = FontLibPacketCount(file.size());
  if (count > kProgressStepDivisor && events_.OnProgressPosition)
    events_.OnProgressPosition(static_cast<int>(count / kProgressStepDivisor));
  for (std::int64_t i = 0; i < count; ++i) {
    if (Terminated()) {
      outcome_ = Outcome::Stopped;
      co_return;
    }
    // For 10000 bytes the third packet carries 10000 - 8192 = 1808 bytes. For 8192 bytes the third
    // carries 0, and the empty read matches that.
    const qint64 expected = std::min<qint64>(kFontLibBlockSize, file.size() - i * kFontLibBlockSize);
    const QByteArray data = file.read(expected);
    // Without this check a short read would be padded and sent as if it were the file's content.
    if (data.size() != expected) throw std::runtime_error(file.errorString().toStdString());
    bool accepted = false;
    for (Steps send = SendPacket(BuildFontLibPacket(static_cast<std::uint32_t>(i), data), &accepted); send.Resume();)
      co_yield send.Pause();
    // SendPacket leaves accepted false for a stop too, so the stop must be tested first or it
    // would be recorded as a failure.
    if (outcome_ == Outcome::Stopped) co_return;
    if (!accepted) {
      outcome_ = Outcome::Failed;
      co_return;
    }
    if (events_.OnProgressPosition) events_.OnProgressPosition(static_cast<int>(i));
  }
  outcome_ = Outcome::Succeeded;
}

// Twice at most. No answer ends the transfer; after two answers other than
// "OK" the library goes all the same (the packets' acknowledgements decide).
Steps FontLibType1Transfer::AskPrinter(bool* allowed) {
  *allowed = false;
  const QByteArray line = printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_font_download_quick);
  for (int ask = 0; ask < kAsks; ++ask) {
    if (Terminated()) {
      outcome_ = Outcome::Stopped;
      co_return;
    }
    bool sent = false;
    for (Steps send = ClearAndSend(port_, line, &sent); send.Resume();) co_yield send.Pause();
    if (!sent) co_return;
    std::uint8_t answer[2] = {};
    int got = 0;
    std::int32_t status = 0;
    for (Steps read = ReadTimed(port_, answer, 2, kAnswerPolls, kAnswerPollMs, false, &got, &status); read.Resume();)
      co_yield read.Pause();
    if (got == 0) co_return;
    // Anything else that arrived, even a single byte, counts as a refusal and leads to the next
    // question.
    if (got == 2 && answer[0] == 'O' && answer[1] == 'K') {
      MemoLine(Text("Lang_PrtIsAllowDFontLib"));
      *allowed = true;
      co_return;
    }
    MemoLine(Text("Lang_PrtIsNotAllowDFontLib"));
  }
  *allowed = true;
}

Steps FontLibType1Transfer::SendPacket(QByteArray packet, bool* accepted) {
  *accepted = false;
  for (int send = 0; send <= kMaxResends; ++send) {
    if (Terminated()) {
      outcome_ = Outcome::Stopped;
      co_return;
    }
    // The answer read next must be this packet's; what a refusal left goes first.
    bool sent = false;
    for (Steps send = ClearAndSend(port_, packet, &sent); send.Resume();) co_yield send.Pause();
    if (!sent) co_return;
    // Cleared for every send, because the tests on bytes 10 and 11 take a nonzero value as proof
    // that the byte has arrived.
    std::uint8_t ack[kBlockAckSize] = {};
    int got = 0;
    for (Steps collect = CollectAck(ack, &got); collect.Resume();) co_yield collect.Pause();
    // The same test as in CollectAck; the two must stay alike. An incomplete answer ends the
    // packet without a resend; only a complete one that is not accepted leads to another send.
    const bool complete = got == kBlockAckSize || ack[10] != 0 || ack[11] != 0;
    if (!complete) co_return;
    if (CheckBlockAck(ack, got, packet) == BlockAckVerdict::Accepted) {
      *accepted = true;
      co_return;
    }
    // The number is that of the send, from 0. After the refusal logged with 3 the loop ends with
    // accepted still false, and Run fails the transfer.
    core::WriteDebugLog(QStringLiteral("Action:FontLibType1,Step:packet refused,Res:%1").arg(send));
  }
}

// The packet delay bounds the first wait: an answer that is whole earlier is
// taken at once. Then up to ReadRetries reads, 20, 40, ... ms apart.
Steps FontLibType1Transfer::CollectAck(std::uint8_t* ack, int* got) {
  auto complete = [&] { return *got >= kBlockAckSize || ack[10] != 0 || ack[11] != 0; };
  // Reads only the missing bytes, behind those already there, so an answer may arrive in parts.
  // The clamp keeps the count within the 12-byte buffer whatever the port reports.
  auto readMissing = [&](bool waiting) {
    int read = 0;
    if (waiting)
      port_.Read(ack + *got, kBlockAckSize - *got, read);
    else
      port_.ReadAvailable(ack + *got, kBlockAckSize - *got, read);
    *got += std::clamp(read, 0, kBlockAckSize - *got);
  };
  // The last step is cut to fit: a delay of 12 ms is waited as 5, 5 and 2. A delay of 0 goes
  // straight to the reads below.
  for (int waited = 0; !complete() && waited < options_.packetDelayMs;) {
    const int step = std::min(kAckPollMs, options_.packetDelayMs - waited);
    co_yield step;
    waited += step;
    readMissing(false);
  }
  // The first read follows at once. With 5 reads the pauses before the others are 20, 40, 60 and
  // 80 ms, 200 ms in all besides the time spent in the reads.
  for (int k = 1; !complete() && k <= options_.readRetries; ++k) {
    if (k > 1) {
      co_yield kRetryStepMs * (k - 1);
      MemoLine(Text("Lang_ResponseOfPrtNotRecv"));
    }
    readMissing(true);
  }
  // One dot for each send, whether or not its answer came.
  MemoAppend(QStringLiteral("."));
}

}  // namespace downloads
