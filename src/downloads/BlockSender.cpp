#include "downloads/BlockSender.h"

#include <algorithm>

#include "downloads/BlockPacket.h"
#include "platform/Dialogs.h"

namespace downloads {

namespace {

constexpr int kAckReadTries = 5;
constexpr int kAckReadIntervalMs = 150;

}  // namespace

BlockSender::BlockSender(ITransferPort& port, TransferState& vars, BlockSenderOptions options, BlockSenderHost host,
                         TextLookup texts)
    : port_(port), vars_(vars), options_(options), host_(std::move(host)), texts_(std::move(texts)) {
  options_.blockSize = std::clamp(options_.blockSize, 1, kMaxBlockSize);
}

void BlockSender::Prepare() {
  vars_.DownloadSize = static_cast<std::int32_t>(vars_.DownloadBuffer.size());
  vars_.ResetBlocks(options_.blockSize);
  outcome_ = Outcome::Running;
  failureKey_.clear();
}

Steps BlockSender::Run() {
  const TransferSlot slot(vars_, QStringLiteral("block"));
  if (!slot.Held()) {
    Fail(QStringLiteral("FormDownloadFont_ErrIO"));
    co_return;
  }
  const int blockSize = options_.blockSize;
  for (;;) {
    co_yield options_.tickIntervalMs;
    const std::int32_t offset = vars_.DownloadBytesSent;
    const qsizetype length = std::clamp<qsizetype>(vars_.DownloadSize - offset, 0, blockSize);
    const QByteArray packet =
        BuildBlockPacket(static_cast<std::uint32_t>(vars_.DownloadBlockIndex.load()),
                         vars_.DownloadBuffer.mid(std::min<qsizetype>(offset, vars_.DownloadBuffer.size()), length),
                         blockSize, options_.padByte);
    // The answer read next must be this block's, not a copy of the last one's.
    bool quiet = false;
    for (Steps clear = ClearStaleInput(port_, nullptr, &quiet); clear.Resume();) co_yield clear.Pause();
    if (!quiet || port_.Write(packet) != 0) {
      Fail(QStringLiteral("FormDownloadFont_ErrIO"));
      co_return;
    }
    vars_.DownloadBytesSent += blockSize;
    vars_.DownloadBlockIndex += 1;

    // The pause ends with the acknowledgement's last byte; the reads wait as
    // the firmware sender's do.
    PortReplyWatch whole(port_, {.bytes = kBlockAckSize});
    co_yield UntilReply{ReplyWait(port_, QStringLiteral("DL")), &whole};
    std::uint8_t ack[kBlockAckSize] = {};
    int got = 0;
    std::int32_t status = 0;
    for (Steps read = ReadTimed(port_, ack, kBlockAckSize, kAckReadTries, kAckReadIntervalMs, true, &got, &status);
         read.Resume();)
      co_yield read.Pause();
    const BlockAckVerdict verdict = CheckBlockAck(ack, got, packet);
    if (verdict != BlockAckVerdict::Accepted) {
      Fail(verdict == BlockAckVerdict::WrongSum ? QStringLiteral("_Err_CheckSum")
                                                : QStringLiteral("FormDownloadFont_ErrIO"));
      co_return;
    }

    const int kb = vars_.DownloadBlockKb;
    const int index = vars_.DownloadBlockIndex;
    if (host_.showProgress)
      host_.showProgress(index * kb, ProgressInfoText(texts_, static_cast<std::int64_t>(index) * kb,
                                                      static_cast<std::int64_t>(vars_.DownloadBlockCount) * kb));
    if (index < vars_.DownloadBlockCount) continue;

    co_yield options_.finishWaitMs;
    Succeed();
    co_return;
  }
}

void BlockSender::Fail(const QString& key) {
  outcome_ = Outcome::Failed;
  failureKey_ = key;
  port_.Close();
  platform::ShowError(texts_(QStringLiteral("_MSG_Title_Error")), texts_(key));
}

void BlockSender::Succeed() {
  if (host_.refresh) host_.refresh();
  port_.Close();
  if (host_.finishedIdle) host_.finishedIdle();
  outcome_ = Outcome::Succeeded;
  platform::ShowInfo(texts_(QStringLiteral("_MSG_Title_Message")), texts_(QStringLiteral("_DownloadSuccess")));
}

}  // namespace downloads
