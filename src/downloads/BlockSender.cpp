#include "downloads/BlockSender.h"

#include <algorithm>
#include <utility>

#include "downloads/BlockPacket.h"
#include "downloads/ChunkFrame.h"

namespace downloads {

namespace {

const QString kErrIo = QStringLiteral("FormDownloadFont_ErrIO");

}  // namespace

BlockSender::BlockSender(ITransferPort& port, TransferState& vars, BlockSenderOptions options, BlockSenderHost host,
                         TextLookup texts)
    : port_(port), vars_(vars), options_(std::move(options)), host_(std::move(host)), texts_(std::move(texts)) {
  const int largest = options_.form == PacketForm::Block ? kMaxBlockSize : kMaxChunkSize;
  options_.blockSize = std::clamp(options_.blockSize, 1, largest);
}

void BlockSender::Prepare() {
  vars_.DownloadSize = static_cast<std::int32_t>(vars_.DownloadBuffer.size());
  vars_.ResetBlocks(options_.blockSize);
  vars_.DownloadSizeKb = TransferState::BlockCountFor(vars_.DownloadSize, 1024);
  outcome_ = Outcome::Running;
  failureKey_.clear();
  endNotice_.reset();
}

BlockSender::PiecePlace BlockSender::CurrentPlace() const {
  return {vars_.DownloadBlockIndex.load(), std::min<std::int32_t>(vars_.DownloadBytesSent, vars_.DownloadSize)};
}

QByteArray BlockSender::BuildPiece(PiecePlace place) const {
  // A view of the file's bytes: the packet is their only copy.
  const QByteArrayView data = TransferState::Piece(vars_.DownloadBuffer, place.offset,
                                                   std::min(options_.blockSize, vars_.DownloadSize - place.offset));
  if (options_.form == PacketForm::FramedChunk)
    return BuildFramedChunk(BuildChunkLine(options_.chunkKey), static_cast<std::uint32_t>(place.offset), data);
  return BuildBlockPacket(static_cast<std::uint32_t>(place.index), data, options_.blockSize, options_.padByte);
}

Steps BlockSender::CheckAnswer(const QByteArray& piece, QString* failure, QByteArray* answer) {
  const bool block = options_.form == PacketForm::Block;
  const int size = block ? kBlockAckSize : kChunkAckSize;
  // The pause ends with the acknowledgement's last byte; the reads wait as
  // the firmware sender's do.
  PortReplyWatch whole(port_, {.bytes = size});
  const int preRead =
      options_.preReadWaitMs >= 0 ? options_.preReadWaitMs : ReplyWait(port_, block ? QStringLiteral("DL") : QString());
  co_yield UntilReply{preRead, &whole};
  std::uint8_t ack[kBlockAckSize] = {};
  int got = 0;
  std::int32_t status = 0;
  for (Steps read = ReadTimed(port_, ack, size, options_.ackReadTries, options_.ackReadIntervalMs, true, &got,
                                &status);
       read.Resume();)
    co_yield read.Pause();
  *answer = QByteArray(reinterpret_cast<const char*>(ack), std::max(got, 0));
  if (block) {
    const BlockAckVerdict verdict = CheckBlockAck(ack, got, piece);
    if (verdict != BlockAckVerdict::Accepted)
      *failure = verdict == BlockAckVerdict::WrongSum ? QStringLiteral("_Err_CheckSum") : kErrIo;
  } else if (got != kChunkAckSize || !ChunkAckAccepted(ack)) {
    // The verdict counts whatever status the read reported.
    *failure = kErrIo;
  }
}

Steps BlockSender::Run() {
  const TransferSlot slot(vars_, QStringLiteral("block"));
  if (!slot.Held()) {
    Fail(kErrIo);
    co_return;
  }
  const bool skipEmpty = vars_.DownloadSize == 0 && options_.emptyFile == EmptyFile::SendNothing;
  std::optional<BuiltPiece> ahead;
  while (!skipEmpty) {
    co_yield options_.tickIntervalMs;
    host_.trace.Tick();
    const PiecePlace place = CurrentPlace();
    const QByteArray piece =
        ahead && ahead->place == place ? std::exchange(ahead, std::nullopt)->packet : BuildPiece(place);
    // Named only for a trace that tells it.
    const QString pieceName =
        host_.trace.step
            ? QStringLiteral("packet %1/%2").arg(vars_.DownloadBlockIndex.load() + 1).arg(vars_.DownloadBlockCount)
            : QString();
    const std::int32_t carried = std::min(options_.blockSize, vars_.DownloadSize - vars_.DownloadBytesSent);
    // Blocks advance by the block size, chunks by what they carried.
    const std::int32_t advance = options_.form == PacketForm::Block ? options_.blockSize : std::max(carried, 0);
    const PiecePlace next{place.index + 1, static_cast<std::int32_t>(std::min<std::int64_t>(
                                               std::int64_t{vars_.DownloadBytesSent} + advance, vars_.DownloadSize))};
    // The next piece is built while the printer takes and checks this one.
    auto buildNext = [this, &ahead, next] {
      if (next.index < vars_.DownloadBlockCount) ahead = BuiltPiece{next, BuildPiece(next)};
    };
    // The answer read next must be this piece's, not a copy of the last one's;
    // it is awaited once the printer has taken the whole piece.
    bool sent = false;
    for (Steps send = ClearAndSend(port_, piece, &sent, buildNext); send.Resume();) co_yield send.Pause();
    if (!sent) {
      host_.trace.Step(pieceName + QStringLiteral(" not written"));
      Fail(kErrIo);
      co_return;
    }
    vars_.DownloadBytesSent += advance;
    vars_.DownloadBlockIndex += 1;

    QString failure;
    QByteArray answer;
    for (Steps check = CheckAnswer(piece, &failure, &answer); check.Resume();) co_yield check.Pause();
    host_.trace.Step(pieceName, answer);
    if (!failure.isEmpty()) {
      Fail(failure);
      co_return;
    }

    const int kb = vars_.DownloadBlockKb;
    const int index = vars_.DownloadBlockIndex;
    const std::int64_t total = options_.progressTotal == ProgressTotal::SizeKb
                                   ? vars_.DownloadSizeKb
                                   : static_cast<std::int64_t>(vars_.DownloadBlockCount) * kb;
    if (host_.showProgress)
      host_.showProgress(index * kb, ProgressInfoText(texts_, static_cast<std::int64_t>(index) * kb, total));
    if (index >= vars_.DownloadBlockCount) break;
  }

  co_yield options_.finishWaitMs;
  if (options_.afterLastBlock) {
    bool ok = false;
    for (Steps stage = options_.afterLastBlock(&ok); stage.Resume();) co_yield stage.Pause();
    if (!ok) {
      EndFailed();
      co_return;
    }
  }
  Succeed();
}

void BlockSender::EndFailed() {
  outcome_ = Outcome::Failed;
  if (options_.onFailure == FailurePort::Close) port_.Close();
}

void BlockSender::Fail(const QString& key) {
  failureKey_ = key;
  EndFailed();
  endNotice_ = core::Notice::Error(key);
}

void BlockSender::Succeed() {
  if (host_.refresh) host_.refresh();
  port_.Close();
  if (host_.finishedIdle) host_.finishedIdle();
  outcome_ = Outcome::Succeeded;
  if (options_.successBox)
    endNotice_ = core::Notice::Info(QStringLiteral("_MSG_Title_Message"), QStringLiteral("_DownloadSuccess"));
}

}  // namespace downloads
