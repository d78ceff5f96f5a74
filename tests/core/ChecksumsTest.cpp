/*
 * Pins the checksum and hex-text helpers to known results. Fixed values anchor the two CRCs and
 * the 16-bit sum, then plain byte and bit loops written here act as the reference at lengths and
 * offsets where a block-wise loop could slip. The remaining tests check that hex command text is
 * parsed whole or refused, what notice goes with a refusal, and how the lenient number helpers
 * treat odd input.
 */
#include "core/Checksums.h"

#include <gtest/gtest.h>

#include "platform/Dialogs.h"

namespace {

const auto* Bytes(const char* s) { return reinterpret_cast<const std::uint8_t*>(s); }

TEST(Checksums, GoldenValues) {
  // Crc32Buf starts its register at 0 and inverts the end result, so empty input gives 0xFFFFFFFF.
  // The same nine digits give another value in the standard CRC-32 below, which starts from all
  // ones.
  EXPECT_EQ(core::Crc32Buf(Bytes("123456789"), 0, 9), 0xD202D277u);
  EXPECT_EQ(core::Crc32Buf(Bytes("abc"), 0, 3), 0x359A672Fu);
  EXPECT_EQ(core::Crc32Buf(Bytes("xxabc"), 2, 3), 0x359A672Fu) << "offset honoured";
  EXPECT_EQ(core::Crc32Buf(Bytes(""), 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(core::Crc32Standard(Bytes("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(core::Sum16Buf(Bytes("abc"), 3), 0x0126);
  EXPECT_EQ(core::Sum16Buf(Bytes(""), 0), 0);
  const QByteArray ff(300, '\xFF');
  // 300 * 255 = 76500 = 0x12AD4, of which the low 16 bits, 0x2AD4, remain.
  EXPECT_EQ(core::Sum16Buf(ff, 300), 0x2AD4);
  const QByteArray big(70000, '\xFF');
  EXPECT_EQ(core::Sum16Buf(big, big.size()), static_cast<std::uint16_t>(70000u * 255u));
}

// The wide sum against a byte-by-byte one: around its 4 KiB blocks, from an
// odd address, with bytes that fill every lane to its limit.
TEST(ChecksumsTest, Sum16BufMatchesAPlainSumAtEveryBlockEdge) {
  // The longest run below starts at byte 1 and covers 8225 bytes, so it ends well inside these
  // 12352.
  QByteArray pattern(3 * 4096 + 64, '\0');
  for (qsizetype i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i * 7 + 3);
  for (const QByteArray& bytes : {pattern, QByteArray(pattern.size(), '\xFF')}) {
    for (const std::size_t length : {std::size_t{31}, std::size_t{32}, std::size_t{4095}, std::size_t{4096},
                                     std::size_t{4097}, std::size_t{2 * 4096 + 33}}) {
      const auto* from = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 1;
      // Cannot wrap: 8225 bytes of 255 add up to 2097375. The cut to 16 bits comes in the
      // comparison.
      std::uint32_t plain = 0;
      for (std::size_t i = 0; i < length; ++i) plain += from[i];
      EXPECT_EQ(core::Sum16Buf(from, length), static_cast<std::uint16_t>(plain)) << length;
    }
  }
}

// The chunk CRC (register from 0, result inverted) computed bit by bit.
std::uint32_t BitwiseChunkCrc(const std::uint8_t* data, std::size_t count) {
  std::uint32_t reg = 0;
  for (std::size_t i = 0; i < count; ++i) {
    reg ^= data[i];
    // Bits leave at the low end, and when the one leaving is 1 the reflected polynomial is folded
    // into the rest.
    for (int bit = 0; bit < 8; ++bit) reg = (reg >> 1) ^ ((reg & 1u) != 0 ? 0xEDB88320u : 0u);
  }
  return ~reg;
}

// The wide loop only serves long inputs: firmware-sized chunks from an odd
// offset, and the lengths around its strides, against the bitwise register.
TEST(ChecksumsTest, Crc32BufMatchesTheBitwiseRegisterOnLongChunks) {
  QByteArray bytes(65536 + 64, '\0');
  for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  for (const std::size_t count : {std::size_t{15}, std::size_t{16}, std::size_t{63}, std::size_t{64},
                                  std::size_t{65}, std::size_t{255}, std::size_t{4099}, std::size_t{65536}}) {
    const auto* from = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + 3;
    EXPECT_EQ(core::Crc32Buf(bytes, 3, count), BitwiseChunkCrc(from, count)) << count;
  }
}

struct HexCase {
  const char* text;
  // std::nullopt means refused, while an empty array means accepted with no bytes, as for the
  // empty text.
  std::optional<QByteArray> bytes;
};

class ParseHexTest : public ::testing::TestWithParam<HexCase> {};

// The parse itself shows nothing: its caller tells the refusal.
TEST_P(ParseHexTest, ParsesOrRefusesWholly) {
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scope(dialogs);
  const HexCase& c = GetParam();
  EXPECT_EQ(core::ParseHexCommandText(QString::fromLatin1(c.text)), c.bytes);
  EXPECT_TRUE(dialogs.Requests().empty());
}

// 0x1FF is 511 and keeps 0xFF, the gap between two commas adds no byte, and one bad field such as
// ZZ discards the good ones around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseHexTest,
    ::testing::Values(HexCase{"0x1B 0x1C,26\r\n20", QByteArray("\x1B\x1C\x26\x20")}, HexCase{"", QByteArray()},
                      HexCase{"1FF", QByteArray("\xFF")},  // low 8 bits
                      HexCase{"  0a,,0B  ", QByteArray("\x0A\x0B")},
                      HexCase{"0X1B", std::nullopt},  // only lower-case "0x" is a prefix
                      HexCase{"12 ZZ 34", std::nullopt}));

TEST(HexCommandError, IsAnErrorSayingCommandError) {
  const core::Notice notice = core::HexCommandError();
  EXPECT_EQ(notice.box, core::NoticeBox::Error);
  EXPECT_EQ(notice.title, core::TextPiece::Key("_MSG_Title_Error"));
  EXPECT_EQ(notice.text, std::vector{core::TextPiece::Literal("Command Error!")});
}

TEST(HexTextToInt, Cases) {
  EXPECT_EQ(core::HexTextToInt(" ff "), 255);
  // G counts as 0, so this is 0 * 16 + 1.
  EXPECT_EQ(core::HexTextToInt("G1"), 1);
  EXPECT_EQ(core::HexTextToInt("7FFFFFFF"), 0x7FFFFFFF);
  // 0x100000001 is 2^32 + 1, and its low 32 bits are 1.
  EXPECT_EQ(core::HexTextToInt("100000001"), 1) << "more than eight digits wrap";
  EXPECT_EQ(core::HexDigitValue(QChar(u'f')), 15);
  EXPECT_EQ(core::HexDigitValue(QChar(u'z')), 0);
  EXPECT_EQ(core::IntPower(16, 0), 1);
  EXPECT_EQ(core::IntPower(16, -1), 1);
  EXPECT_EQ(core::IntPower(2, 10), 1024);
}

}  // namespace
