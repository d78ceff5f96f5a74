#include "transfers/TransferChecksums.h"

#include <array>

namespace sim {

namespace {

// Reflected CRC-32 of polynomial EDB88320, one entry per byte value.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// The CRC from the register value start, the result inverted.
std::uint32_t Crc(QByteArrayView data, std::uint32_t start) {
  std::uint32_t crc = start;
  for (const char c : data) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

std::uint32_t SimChunkCrc(QByteArrayView data) { return Crc(data, 0); }
std::uint32_t SimStandardCrc(QByteArrayView data) { return Crc(data, 0xFFFFFFFFu); }

}  // namespace sim
