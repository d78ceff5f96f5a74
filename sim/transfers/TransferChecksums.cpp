#include "transfers/TransferChecksums.h"

#include <QtEndian>
#include <array>

namespace sim {

namespace {

using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Table 0 is the byte-wise CRC of each byte value; table k is that byte's
// effect k bytes further on, so eight bytes fold into the register at once.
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

}  // namespace

std::uint32_t SimCrcRegister(std::uint32_t crc, QByteArrayView data) {
  const auto& t = kCrcTables;
  const char* p = data.data();
  qsizetype left = data.size();
  for (; left >= 8; left -= 8, p += 8) {
    const std::uint32_t low = qFromLittleEndian<std::uint32_t>(p) ^ crc;
    const std::uint32_t high = qFromLittleEndian<std::uint32_t>(p + 4);
    crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
          t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
  }
  for (; left > 0; --left, ++p) crc = t[0][(crc ^ static_cast<unsigned char>(*p)) & 0xFFu] ^ (crc >> 8);
  return crc;
}

}  // namespace sim
