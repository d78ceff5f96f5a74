#pragma once
// The block download packet and its acknowledgement. A packet is the magic
// DD CC BB AA, the block index (u32), the data length n (u16), the block's data
// padded to the block size B, and the 16-bit sum of every byte before it, all
// little-endian. The printer answers each packet with 12 bytes: the packet's
// first 8, two zero bytes and the 16-bit sum of those 10.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace downloads {

inline constexpr int kBlockHeaderSize = 10;
inline constexpr int kBlockAckSize = 12;
inline constexpr std::uint8_t kBlockMagic[4] = {0xDD, 0xCC, 0xBB, 0xAA};
// The length field holds 16 bits.
inline constexpr int kMaxBlockSize = 65535;

// The packet of block Index carrying Data (at most B bytes), padded with Pad.
QByteArray BuildBlockPacket(std::uint32_t index, QByteArrayView data, int blockSize, char pad);
// The acknowledgement the printer gives for a packet.
QByteArray BuildBlockAck(const QByteArray& packet);

enum class BlockAckVerdict {
  Accepted,
  WrongLength,    // fewer or more than 12 bytes
  WrongEcho,      // bytes 0 to 7 differ from the packet
  NonZeroFiller,  // bytes 8 or 9 not 0
  WrongSum,       // bytes 10 and 11 are not the sum of bytes 0 to 9
};

// The checks in order; the first that fails decides. The filler and the sum
// are checked whatever status the read reported.
BlockAckVerdict CheckBlockAck(const std::uint8_t* ack, int got, const QByteArray& packet);

}  // namespace downloads
