/*
 * Runs a download as a coroutine: the start line goes out and must be answered, then a BlockSender
 * sends the file held in the transfer state. Nested Steps are resumed in loops that hand their
 * pauses on to the caller, so the waiting happens outside this code. The port must already be
 * open; a refused start closes it, and the result stays at Running until the run ends.
 */
#include "downloads/FrameDownload.h"

#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

namespace {

constexpr int kStartAnswerTries = 2;
constexpr int kStartAnswerIntervalMs = 100;
constexpr int kAcceptRetryPauseMs = 50;

// One read of the two answer bytes: true when they are exactly "OK".
Steps ReadOk(ITransferPort& port, bool* ok) {
  std::uint8_t answer[2] = {};
  int got = 0;
  std::int32_t status = 0;
  for (Steps read = ReadTimed(port, answer, 2, kStartAnswerTries, kStartAnswerIntervalMs, false, &got, &status);
       read.Resume();)
    co_yield read.Pause();
  *ok = got == 2 && answer[0] == 'O' && answer[1] == 'K';
}

Steps AwaitStartAnswer(ITransferPort& port, int acceptWaitMs, bool* ok) {
  if (acceptWaitMs <= 0) {
    co_yield ReplyWait(port, QStringLiteral("DL"));
    for (Steps read = ReadOk(port, ok); read.Resume();) co_yield read.Pause();
    co_return;
  }
  const std::uint32_t start = platform::Clock().TickCount();
  for (;;) {
    for (Steps read = ReadOk(port, ok); read.Resume();) co_yield read.Pause();
    // The unsigned difference stays right when the tick counter wraps: a start of 0xFFFFFFF0 and a
    // present tick of 0x10 give 32 ms. The time is looked at only after a read, so at least one
    // read is made and the last may end past the limit.
    if (*ok || platform::Clock().TickCount() - start >= static_cast<std::uint32_t>(acceptWaitMs)) co_return;
    co_yield kAcceptRetryPauseMs;
  }
}

}  // namespace

QByteArray DownloadStartLine(const QByteArray& kind, const QString& storedName) {
  if (!printer::IsCommandSafeName(storedName)) return {};
  return printer::BuildDoCmdArgValue(printer::CmdName_download, kind, platform::ToAnsi(storedName));
}

QByteArray LimitKeyStartLine(LimitKey key, std::int64_t size) {
  return printer::BuildDoCmdTriple(
      QByteArrayLiteral("\"rfid_limit_key_download\""),
      key == LimitKey::Paper ? QByteArrayLiteral("\"paper\"") : QByteArrayLiteral("\"ribbon\""),
      QByteArray::number(size));
}

// The port, transfer, prompts and result must outlive the coroutine, which keeps only references
// to them across its pauses. The plan and host are taken by value and live in its frame.
Steps RunFrameDownload(ITransferPort& port, TransferState& transfer, FrameDownloadPlan plan, BlockSenderHost host,
                       TextLookup texts, core::Prompts& prompts, FrameDownloadResult* result) {
  *result = FrameDownloadResult::Running;
  bool ok = false;
  if (!plan.startLine.isEmpty()) {
    // Bytes left over from earlier traffic would be read as the answer. Draining after the send
    // instead could throw away the real one.
    port.DrainInput();
    std::int32_t status = 0;  // not what decides: the answer is
    for (Steps send = Send(port, plan.startLine, &status); send.Resume();) co_yield send.Pause();
    for (Steps answer = AwaitStartAnswer(port, plan.acceptWaitMs, &ok); answer.Resume();) co_yield answer.Pause();
  }
  if (!ok) {
    *result = FrameDownloadResult::Refused;
    port.Close();
    prompts.Show(core::Notice::Error(QStringLiteral("FormDownloadFont_ErrIO")));
    co_return;
  }
  BlockSender sender(port, transfer, BlockSenderOptions{}, std::move(host), texts);
  sender.Prepare();
  for (Steps blocks = sender.Run(); blocks.Resume();) co_yield blocks.Pause();
  if (sender.EndNotice()) prompts.Show(*sender.EndNotice());
  *result = sender.Result() == BlockSender::Outcome::Succeeded ? FrameDownloadResult::Succeeded
                                                                : FrameDownloadResult::Failed;
}

}  // namespace downloads
