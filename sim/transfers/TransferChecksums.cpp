#include "transfers/TransferChecksums.h"

#include <QtEndian>
#include <array>

namespace sim {

namespace {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 16>;

// Table 0 is the byte-wise CRC of each byte value; table k is that byte's
// effect k bytes further on, so sixteen bytes fold into the register at once.
constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1u) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    tables[0][i] = c;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (std::size_t i = 0; i < 256; ++i)
      tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFFu];
  return tables;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

// The four bytes of a little-endian word whose last byte lies `after` bytes
// before the end of a 16-byte step.
inline std::uint32_t Fold(std::uint32_t word, std::size_t after) {
  const auto& t = kCrcTables;
  return t[after + 3][word & 0xFFu] ^ t[after + 2][(word >> 8) & 0xFFu] ^ t[after + 1][(word >> 16) & 0xFFu] ^
         t[after][word >> 24];
}

}  // namespace

std::uint32_t SimCrcRegister(std::uint32_t crc, QByteArrayView data) {
  const char* p = data.data();
  qsizetype left = data.size();
  for (; left >= 16; left -= 16, p += 16) {
    crc = Fold(qFromLittleEndian<std::uint32_t>(p) ^ crc, 12) ^ Fold(qFromLittleEndian<std::uint32_t>(p + 4), 8) ^
          Fold(qFromLittleEndian<std::uint32_t>(p + 8), 4) ^ Fold(qFromLittleEndian<std::uint32_t>(p + 12), 0);
  }
  for (; left > 0; --left, ++p) crc = kCrcTables[0][(crc ^ static_cast<unsigned char>(*p)) & 0xFFu] ^ (crc >> 8);
  return crc;
}

}  // namespace sim
