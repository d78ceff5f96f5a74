#include "downloads/BlockPacket.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "core/Checksums.h"

namespace downloads {

QByteArray BuildBlockPacket(std::uint32_t index, QByteArrayView data, int blockSize, char pad) {
  const int size = std::clamp(blockSize, 0, kMaxBlockSize);
  const int n = std::min<int>(static_cast<int>(data.size()), size);
  // Each byte is written once: the data, then the padding after it.
  QByteArray packet(kBlockHeaderSize + size + 2, Qt::Uninitialized);
  auto* bytes = reinterpret_cast<std::uint8_t*>(packet.data());
  std::memcpy(bytes, kBlockMagic, 4);
  qToLittleEndian<std::uint32_t>(index, bytes + 4);
  qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(n), bytes + 8);
  // An empty view may have no data pointer at all.
  if (n > 0) std::memcpy(bytes + kBlockHeaderSize, data.data(), static_cast<size_t>(n));
  std::memset(bytes + kBlockHeaderSize + n, static_cast<unsigned char>(pad), static_cast<size_t>(size - n));
  qToLittleEndian<std::uint16_t>(core::Sum16Buf(bytes, static_cast<size_t>(kBlockHeaderSize + size)),
                                 bytes + kBlockHeaderSize + size);
  return packet;
}

QByteArray BuildBlockAck(const QByteArray& packet) {
  QByteArray ack = packet.left(8);
  ack.resize(kBlockAckSize, '\0');
  auto* bytes = reinterpret_cast<std::uint8_t*>(ack.data());
  qToLittleEndian<std::uint16_t>(core::Sum16Buf(bytes, 10), bytes + 10);
  return ack;
}

BlockAckVerdict CheckBlockAck(const std::uint8_t* ack, int got, const QByteArray& packet) {
  if (got != kBlockAckSize) return BlockAckVerdict::WrongLength;
  if (packet.size() < 8 || std::memcmp(ack, packet.constData(), 8) != 0) return BlockAckVerdict::WrongEcho;
  if (ack[8] != 0 || ack[9] != 0) return BlockAckVerdict::NonZeroFiller;
  if (qFromLittleEndian<std::uint16_t>(ack + 10) != core::Sum16Buf(ack, 10)) return BlockAckVerdict::WrongSum;
  return BlockAckVerdict::Accepted;
}

}  // namespace downloads
