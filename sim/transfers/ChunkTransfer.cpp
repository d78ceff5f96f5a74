#include "transfers/ChunkTransfer.h"

#include <QtEndian>

#include "transfers/TransferChecksums.h"
#include "transfers/TransferFrames.h"

namespace sim {

namespace {

constexpr int kChunkFields = 12;  // offset, length, CRC
constexpr std::uint32_t kMaxChunk = 64u << 20;

// Verdicts in byte 7 of a chunk acknowledgement.
constexpr char kChunkGood = 0x00;
constexpr char kChunkBadCrc = 0x01;
constexpr char kChunkBadOffset = 0x02;
constexpr char kChunkRejected = 0x03;

QByteArray ChunkAck(std::uint32_t offset, char verdict) {
  QByteArray ack = QByteArray::fromHex("1B1C26");
  char low[4];
  qToLittleEndian<std::uint32_t>(offset, low);
  ack.append(low, 4);
  ack += verdict;
  return ack;
}

}  // namespace

QByteArray ChunkTransfer::PackLengthAnswer() const {
  if (state_.faults.packLengthAnswer) return *state_.faults.packLengthAnswer;
  QByteArray answer(4, '\0');
  qToLittleEndian<std::uint32_t>(packLength_, answer.data());
  return answer;
}

Match ChunkTransfer::Recognize(const QByteArray& buffer, qsizetype lineEnd, const QByteArray& key, SimFrame& frame,
                               qsizetype& consumed) {
  if (key == "ota" && state_.faults.handOverRefuseMs != 0 && !updateMode_) {
    frame = TextFrame(buffer.left(lineEnd), {key});
    consumed = lineEnd;
    updateMode_ = true;
    restartPending_ = true;
    return Match::Yes;
  }
  const QByteArray rest = buffer.mid(lineEnd, kChunkFields);
  if (rest.isEmpty() || PrefixOf(kSimPrefix, rest)) return Match::NeedMore;
  if (rest.startsWith(kSimPrefix.left(rest.size())) && rest.size() >= kSimPrefix.size()) {
    frame = TextFrame(buffer.left(lineEnd), {key});  // the line alone, the next command follows
    consumed = lineEnd;
    return Match::Yes;
  }
  if (rest.size() < kChunkFields) return Match::NeedMore;
  const std::uint32_t length = qFromLittleEndian<std::uint32_t>(rest.constData() + 4);
  const qsizetype size = lineEnd + kChunkFields + (length > kMaxChunk ? 0 : length);
  consumed = size;
  if (buffer.size() < size) return Match::NeedMore;
  frame = TransferFrame("chunk", buffer.left(size), {key});
  consumed = size;
  return Match::Yes;
}

QList<QByteArray> ChunkTransfer::OnChunk(const SimFrame& frame) {
  const QByteArray ack = ChunkAnswer(frame);
  if (ack.isEmpty()) return {};
  return state_.faults.duplicateChunkAcks ? QList<QByteArray>{ack, ack} : QList<QByteArray>{ack};
}

QByteArray ChunkTransfer::ChunkAnswer(const SimFrame& frame) {
  const QByteArray& bytes = frame.bytes;
  const qsizetype lineEnd = bytes.indexOf("\r\n") + 2;
  const std::uint32_t offset = qFromLittleEndian<std::uint32_t>(bytes.constData() + lineEnd);
  const std::uint32_t length = qFromLittleEndian<std::uint32_t>(bytes.constData() + lineEnd + 4);
  const std::uint32_t crc = qFromLittleEndian<std::uint32_t>(bytes.constData() + lineEnd + 8);
  const QByteArrayView data = QByteArrayView(bytes).sliced(lineEnd + kChunkFields);
  if (updateMode_) chunksInUpdateMode_ = true;
  chunkSends_ = offset == lastChunkOffset_ ? chunkSends_ + 1 : 1;
  lastChunkOffset_ = offset;
  const TransferFaults& faults = state_.faults;
  if (faults.chunkAckMissing) return {};
  if (faults.refuseShortChunk && length < packLength_) return ChunkAck(offset, kChunkRejected);
  if (chunkSends_ <= faults.rejectEachChunk) return ChunkAck(offset, kChunkRejected);
  // Larger than it said it takes: only a printer that gave its true size can hold the sender to it.
  if (!faults.packLengthAnswer && length > packLength_) {
    state_.Error(QStringLiteral("chunk at %1: %2 bytes where %3 was stated").arg(offset).arg(length).arg(packLength_));
    return ChunkAck(offset, kChunkRejected);
  }
  if (length > kMaxChunk || static_cast<std::uint32_t>(data.size()) != length) {
    state_.Error(QStringLiteral("chunk at %1: length %2 for %3 bytes").arg(offset).arg(length).arg(data.size()));
    return ChunkAck(offset, kChunkBadCrc);
  }
  if (SimChunkCrc(data) != crc) {
    state_.Error(QStringLiteral("chunk at %1: wrong CRC").arg(offset));
    return ChunkAck(offset, kChunkBadCrc);
  }
  ReceivedFile& file = state_.Current(frame.Key(), offset == 0 && lastStoredOffset_ != 0);
  if (file.data.isEmpty() && frame.Key() == "file") TransferState::Reserve(file, state_.announced.length);
  if (offset == lastStoredOffset_ && file.data.size() == static_cast<qsizetype>(offset) + data.size()) {
    file.data.replace(offset, data.size(), data.toByteArray());  // sent again after a lost answer
    ++file.resends;
  } else if (static_cast<qsizetype>(offset) == file.data.size()) {
    state_.AppendLater(bytes, lineEnd + kChunkFields, data.size());
    ++file.packets;
    if (chunkSends_ > 1) ++file.resends;
  } else {
    state_.Error(QStringLiteral("chunk at %1 where %2 was due").arg(offset).arg(file.data.size()));
    return ChunkAck(offset, kChunkBadOffset);
  }
  lastStoredOffset_ = offset;
  const TransferState::Announcement& announced = state_.announced;
  if (frame.Key() == "file" && announced.length >= 0) {
    state_.Settle();  // its size says whether it is whole
    file.kind = announced.kind.isEmpty() ? QByteArray("application") : announced.kind;
    file.name = announced.name;
    if (file.data.size() >= announced.length) TransferState::Finish(file);
  }
  return ChunkAck(offset, kChunkGood);
}

void ChunkTransfer::OnOtaLine(int* restartMs) {
  if (!restartPending_) return;
  restartPending_ = false;
  *restartMs = state_.faults.handOverRefuseMs;
}

void ChunkTransfer::LeaveUpdateMode() {
  updateMode_ = false;
  chunksInUpdateMode_ = false;
  restartPending_ = false;
}

void ChunkTransfer::ForgetOffsets() { lastChunkOffset_ = lastStoredOffset_ = kNoOffset; }

void ChunkTransfer::ConnectionClosed() {
  ForgetOffsets();
  // A printer that took chunks in its update mode restarts into the new firmware.
  if (updateMode_ && chunksInUpdateMode_) {
    updateMode_ = false;
    chunksInUpdateMode_ = false;
  }
}

}  // namespace sim
