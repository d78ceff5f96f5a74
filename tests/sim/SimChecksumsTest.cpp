// The simulated printer's CRCs against published check values and against a
// bit-at-a-time reference, at every length around the eight-byte steps and
// taken in pieces.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>

#include "transfers/TransferChecksums.h"

namespace {

// Checks the simulator's CRC functions in two ways: against a table of known values, and against
// BitwiseRegister, a slow reference fed with bytes from Pattern. Both CRCs share one register
// calculation and differ in its starting value: all ones for the standard CRC, zero for the chunk
// CRC. Each is complemented once at the end, and SimCrcRegister exposes the bare register so that
// a CRC can be carried across pieces.
struct CrcCase {
  const char* text;
  std::uint32_t standard;
  std::uint32_t chunk;
};

// The empty row shows the two starting values directly, since no byte changes the register:
// ~0xFFFFFFFF is 0 and ~0 is 0xFFFFFFFF.
const CrcCase kCrcCases[] = {
    {"", 0x00000000u, 0xFFFFFFFFu},
    {"a", 0xE8B7BE43u, 0xC54AAE31u},
    {"123456789", 0xCBF43926u, 0xD202D277u},
    {"The quick brown fox jumps over the lazy dog", 0x414FA339u, 0x4639F7F7u},
};

class SimCrcValues : public ::testing::TestWithParam<CrcCase> {};

TEST_P(SimCrcValues, MatchThePublishedValues) {
  const QByteArray data(GetParam().text);
  EXPECT_EQ(sim::SimStandardCrc(data), GetParam().standard);
  EXPECT_EQ(sim::SimChunkCrc(data), GetParam().chunk);
}

INSTANTIATE_TEST_SUITE_P(Texts, SimCrcValues, ::testing::ValuesIn(kCrcCases));

// Works on the low bit first, applying the polynomial when the bit shifted out is 1. It neither
// sets a starting value nor complements the result; callers do both.
std::uint32_t BitwiseRegister(std::uint32_t crc, const QByteArray& data) {
  for (const char c : data) {
    // Without the cast a byte of 0x80 or more could be sign-extended and disturb the upper 24
    // bits.
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return crc;
}

// Repeatable bytes from a linear congruential generator: the same size and seed give the same
// data, so a failure can be reproduced. Unsigned arithmetic wraps by definition, and the top byte
// is taken because the low bits of such a generator repeat quickly.
QByteArray Pattern(int size, std::uint32_t seed) {
  QByteArray bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
  return bytes;
}

TEST(SimCrc, EveryLengthMatchesTheBitwiseReference) {
  for (int size = 0; size <= 70; ++size) {
    const QByteArray data = Pattern(size, static_cast<std::uint32_t>(size));
    EXPECT_EQ(sim::SimStandardCrc(data), ~BitwiseRegister(0xFFFFFFFFu, data)) << size << " bytes";
    EXPECT_EQ(sim::SimChunkCrc(data), ~BitwiseRegister(0, data)) << size << " bytes";
  }
}

// A chunk-sized body runs the register's long-buffer loop, with a tail after it.
TEST(SimCrc, LongBodiesMatchTheBitwiseReference) {
  // The first size ends 13 bytes after 4096, one more eight-byte step and five single bytes; the
  // second leaves five single bytes.
  for (const int size : {4096 + 13, 65536 + 5}) {
    const QByteArray data = Pattern(size, static_cast<std::uint32_t>(size));
    EXPECT_EQ(sim::SimChunkCrc(data), ~BitwiseRegister(0, data)) << size << " bytes";
    // An arbitrary start value checks the register as a later piece would see it, without the
    // final complement.
    EXPECT_EQ(sim::SimCrcRegister(0x12345678u, data), BitwiseRegister(0x12345678u, data)) << size << " bytes";
  }
}

TEST(SimCrc, PiecesGiveTheWholeCrc) {
  const QByteArray data = Pattern(1000, 7);
  for (const int cut : {1, 3, 8, 13, 64, 999}) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // The last piece may be shorter, so its length is limited: with cuts of 13, 76 pieces cover
    // 988 bytes and 12 remain. The register is passed on uncomplemented, because complementing
    // between pieces would break the chain.
    for (qsizetype at = 0; at < data.size(); at += cut)
      crc = sim::SimCrcRegister(crc, QByteArrayView(data).sliced(at, std::min<qsizetype>(cut, data.size() - at)));
    EXPECT_EQ(~crc, sim::SimStandardCrc(data)) << "pieces of " << cut;
  }
}

}  // namespace
