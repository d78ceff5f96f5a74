#include "transfers/BlockTransfer.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "transfers/TransferFrames.h"

namespace sim {

namespace {

const QByteArray kMagic = QByteArray::fromHex("DDCCBBAA");
constexpr int kLibraryBlockSize = 4096;
constexpr int kPacketHead = 10;  // magic, index, data length
constexpr int kSumSize = 2;

// The byte sum, eight bytes a step: each word's bytes are added in pairs into
// four 16-bit lanes, which are folded into the sum before any can overflow.
std::uint16_t Sum16(const char* bytes, qsizetype count) {
  constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  constexpr int kWordsPerFold = 128;  // 128 words add at most 128 * 2 * 255 to a lane
  std::uint32_t sum = 0;
  qsizetype i = 0;
  while (count - i >= 8) {
    std::uint64_t lanes = 0;
    for (int w = 0; w < kWordsPerFold && count - i >= 8; ++w, i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, sizeof word);
      lanes += (word & kLowBytes) + ((word >> 8) & kLowBytes);
    }
    for (; lanes != 0; lanes >>= 16) sum += static_cast<std::uint32_t>(lanes & 0xFFFFu);
  }
  for (; i < count; ++i) sum += static_cast<unsigned char>(bytes[i]);
  return static_cast<std::uint16_t>(sum);
}

QByteArray BlockAck(const QByteArray& echo8, char filler) {
  QByteArray ack = echo8.left(8) + QByteArray(1, filler) + QByteArray(1, '\0');
  const std::uint16_t sum = Sum16(ack.constData(), 10);
  ack += static_cast<char>(sum & 0xFF);
  ack += static_cast<char>(sum >> 8);
  return ack;
}

}  // namespace

Match BlockTransfer::Recognize(const QByteArray& buffer, SimFrame& frame, qsizetype& consumed) const {
  if (!buffer.startsWith(kMagic) && !PrefixOf(kMagic, buffer)) return Match::No;
  const qsizetype size = kPacketHead + blockSize_ + kSumSize;
  if (buffer.size() < size) return Match::NeedMore;
  frame = TransferFrame("block", buffer.left(size));
  consumed = size;
  return Match::Yes;
}

QList<QByteArray> BlockTransfer::OnStart(const SimFrame& frame) {
  const bool library = frame.Key() == "font_download_quick";
  bool oddAnswer = false;
  if (library) {
    // A refused or unanswered start leaves the printer expecting no blocks.
    if (state_.faults.fontLibrarySilent) return {};
    const int start = fontLibraryStarts_++;
    if (start < state_.faults.fontLibraryRefusals) return {QByteArrayLiteral("NO")};
    oddAnswer = start < state_.faults.fontLibraryRefusals + state_.faults.fontLibraryOddAnswers;
  }
  refusedIndex_ = -1;
  refusedSends_ = 0;
  blockSize_ = library ? kLibraryBlockSize : defaultBlockSize_;
  blockPad_ = library ? '\xFF' : '\0';
  state_.expect = TransferState::Expect::Blocks;
  ReceivedFile& file = state_.Current("block", true);
  file.name = frame.words.size() > 1 ? frame.words.last() : frame.Key();
  if (frame.Key() == "download" && frame.words.size() > 2) file.kind = frame.words[1];
  return {oddAnswer ? QByteArrayLiteral("NG") : QByteArrayLiteral("OK")};
}

QString BlockTransfer::Problem(const QByteArray& packet, const ReceivedFile& file) const {
  const std::uint32_t index = qFromLittleEndian<std::uint32_t>(packet.constData() + 4);
  const int n = qFromLittleEndian<std::uint16_t>(packet.constData() + 8);
  const std::uint16_t sum = qFromLittleEndian<std::uint16_t>(packet.constData() + kPacketHead + blockSize_);
  if (sum != Sum16(packet.constData(), kPacketHead + blockSize_))
    return QStringLiteral("block %1: wrong sum").arg(index);
  if (n > blockSize_) return QStringLiteral("block %1: length %2 above the block size").arg(index).arg(n);
  if (index != static_cast<std::uint32_t>(file.packets))
    return QStringLiteral("block %1 where %2 was due").arg(index).arg(file.packets);
  const QByteArrayView padding = QByteArrayView(packet).sliced(kPacketHead + n, blockSize_ - n);
  if (!std::all_of(padding.begin(), padding.end(), [this](char c) { return c == blockPad_; }))
    return QStringLiteral("block %1: padding is not %2").arg(index).arg(static_cast<int>(blockPad_) & 0xFF);
  return {};
}

bool BlockTransfer::RefuseThisSend(std::uint32_t index) {
  if (static_cast<std::int64_t>(index) != refusedIndex_) {
    refusedIndex_ = index;
    refusedSends_ = 0;
  }
  return refusedSends_++ < state_.faults.rejectEachBlock;
}

QList<QByteArray> BlockTransfer::OnBlock(const SimFrame& frame) {
  const QByteArray& packet = frame.bytes;
  ReceivedFile& file = state_.Current("block", false);
  const std::uint32_t index = qFromLittleEndian<std::uint32_t>(packet.constData() + 4);
  if (RefuseThisSend(index)) {
    ++file.resends;
    return {BlockAck(packet, 1)};
  }
  if (const QString problem = Problem(packet, file); !problem.isEmpty()) {
    state_.Error(problem);
    return {BlockAck(packet, 1)};
  }
  const int n = qFromLittleEndian<std::uint16_t>(packet.constData() + 8);
  state_.AppendLater(packet, kPacketHead, n);
  ++file.packets;
  if (n < blockSize_) {
    state_.Settle();
    TransferState::Finish(file);
    state_.expect = TransferState::Expect::Nothing;
  }
  return Acknowledge(packet, qFromLittleEndian<std::uint32_t>(packet.constData() + 4));
}

void BlockTransfer::EndByCommand() {
  state_.expect = TransferState::Expect::Nothing;
  if (state_.current < 0) return;
  ReceivedFile& file = state_.files[state_.current];
  if (file.method == "block" && file.packets > 0) TransferState::Finish(file);
}

// The acknowledgement of an accepted block, shaped by the switched-on fault.
QList<QByteArray> BlockTransfer::Acknowledge(const QByteArray& packet, std::uint32_t index) const {
  const TransferFaults& faults = state_.faults;
  if (faults.faultyBlock >= 0 && static_cast<std::uint32_t>(faults.faultyBlock) != index) return {BlockAck(packet, 0)};
  using Ack = TransferFaults::Ack;
  QByteArray echo = packet.left(8);
  switch (faults.blockAck) {
    case Ack::Good: return {BlockAck(echo, 0)};
    case Ack::Missing: return {};
    case Ack::WrongEcho: echo[4] = static_cast<char>(echo[4] + 1); return {BlockAck(echo, 0)};
    case Ack::NonZeroFiller: return {BlockAck(echo, 1)};
    case Ack::Short: return {BlockAck(echo, 0).left(11)};
    case Ack::WrongSum: {
      QByteArray ack = BlockAck(echo, 0);
      ack[10] = static_cast<char>(ack[10] + 1);
      return {ack};
    }
  }
  return {};
}

}  // namespace sim
