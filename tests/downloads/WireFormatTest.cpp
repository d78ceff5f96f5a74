// The bytes on the wire of the firmware and file transfers, from worked
// examples: block packets and their acknowledgements, framed chunks, the
// update_firmware header and the bounds of the printer's chunk-size answer.
#include <gtest/gtest.h>

#include <cstring>

#include "downloads/BlockPacket.h"
#include "downloads/ChunkFrame.h"
#include "downloads/FirmwareSender.h"
#include "printer_io/CommandNames.h"
#include "DownloadsFixture.h"

namespace {

using namespace downloads;

// An acknowledgement is 12 bytes: the magic and index echoed from the packet, two zero filler
// bytes, then a 16-bit sum, low byte first. The sum covers the acknowledgement's own first ten
// bytes, not the packet's data, so index 0 leaves just the magic: DD+CC+BB+AA is 782, 0x030E, sent
// as 0E 03.
TEST(BlockPacketFormat, AcknowledgementOfBlockZero) {
  const QByteArray packet = BuildBlockPacket(0, Hex("41"), 1024, '\0');
  EXPECT_EQ(BuildBlockAck(packet), Hex("DDCCBBAA000000000000 0E03"));
}

TEST(BlockPacketFormat, BlockOneWithTwoBytesIsZeroPaddedAndSummed) {
  const QByteArray packet = BuildBlockPacket(1, Hex("4142"), 1024, '\0');
  // 4 bytes of magic, 4 of index, 2 of length, 1024 of data and 2 of sum make 1036.
  ASSERT_EQ(packet.size(), 1036);
  EXPECT_EQ(packet.left(12), Hex("DDCCBBAA 01000000 0200 4142"));
  EXPECT_EQ(packet.mid(12, 1022), QByteArray(1022, '\0'));
  // 782 for the magic, 1 for the index, 2 for the length and 65+66 for the data give 916, 0x0394.
  // The length field holds the real data size, so the receiver can tell data from padding.
  EXPECT_EQ(packet.right(2), Hex("9403"));
}

// The font-library variant pads with FF and sums the padding too.
struct PaddedCase {
  std::uint32_t index;
  const char* data;
  // The sum as it stands on the wire, low byte first.
  const char* sum;
};

class PaddedBlock : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(PaddedBlock, SumCoversThePadding) {
  const QByteArray packet = BuildBlockPacket(GetParam().index, Hex(GetParam().data), 4096, '\xFF');
  ASSERT_EQ(packet.size(), 4108);
  EXPECT_EQ(packet.right(2), Hex(GetParam().sum));
  // Offset 4105 is the last data byte, 10 header bytes plus 4095, so the padding runs right up to
  // the sum.
  EXPECT_EQ(static_cast<unsigned char>(packet[4105]), 0xFF);
}

// The sum keeps its low 16 bits. For the empty block, 4096 times 255 plus 782 is 1045262, which
// leaves 62222, 0xF30E. For index 2 with one byte 41, 782+2+1+65 plus 4095 times 255 is 1045075,
// which leaves 0xF253.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PaddedBlock,
                         ::testing::Values(PaddedCase{0, "", "0EF3"}, PaddedCase{2, "41", "53F2"}));

TEST(BlockPacketFormat, OneByteBlockSumsElevenBytes) {
  const QByteArray packet = BuildBlockPacket(0, Hex("7F"), 1024, '\0');
  EXPECT_EQ(packet.mid(8, 3), Hex("01007F"));
  EXPECT_EQ(packet.right(2), Hex("8E03")) << "782 for the magic, 1 for the length, 127 for the byte";
}

struct WireAckCase {
  const char* name;
  const char* ack;
  BlockAckVerdict verdict;
};

class BlockAckCheck : public ::testing::TestWithParam<WireAckCase> {};

// The checks run in the order length, echo, filler, sum, and the first failure names the verdict.
// The order matters to whoever reads the verdict, because a damaged answer can fail several checks
// at once.
TEST_P(BlockAckCheck, FirstFailingCheckDecides) {
  const QByteArray packet = BuildBlockPacket(5, Hex("0102"), 1024, '\0');
  const QByteArray ack = Hex(GetParam().ack);
  EXPECT_EQ(CheckBlockAck(reinterpret_cast<const std::uint8_t*>(ack.constData()), static_cast<int>(ack.size()), packet),
            GetParam().verdict);
}

// Each row isolates its check: OtherIndex and Filler carry sums that are right for their own bytes
// (782+4 is 0x0312, 782+5+1 is 0x0314), so the sum cannot be what rejects them.
// OtherIndexAndBadSum fails twice and pins the echo ahead of the sum.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockAckCheck,
    ::testing::Values(WireAckCase{"Good", "DDCCBBAA05000000 0000 1303", BlockAckVerdict::Accepted},
                      WireAckCase{"Short", "DDCCBBAA05000000 0000 13", BlockAckVerdict::WrongLength},
                      WireAckCase{"Long", "DDCCBBAA05000000 0000 130300", BlockAckVerdict::WrongLength},
                      WireAckCase{"OtherIndex", "DDCCBBAA04000000 0000 1203", BlockAckVerdict::WrongEcho},
                      WireAckCase{"OtherIndexAndBadSum", "DDCCBBAA04000000 0000 FFFF", BlockAckVerdict::WrongEcho},
                      WireAckCase{"Filler", "DDCCBBAA05000000 0100 1403", BlockAckVerdict::NonZeroFiller},
                      WireAckCase{"Sum", "DDCCBBAA05000000 0000 1304", BlockAckVerdict::WrongSum}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChunkFormat, OtaChunkHeaderCarriesOffsetLengthAndCrc) {
  const QByteArray packet = BuildFramedChunk(BuildChunkLine(printer::CmdName_ota), 4096, "abc");
  ASSERT_EQ(packet.size(), 29 + 3);
  EXPECT_EQ(packet.left(17), Hex("1B1C262056312064 6F20 226F746122 0D0A"));
  // Three little-endian 32-bit fields follow the 17-byte line: offset 4096 is 00 10 00 00, length
  // 3 is 03 00 00 00, and the CRC 0x359A672F goes out as 2F 67 9A 35.
  EXPECT_EQ(packet.mid(17, 12), Hex("00100000 03000000 2F679A35"));
  EXPECT_EQ(packet.mid(29), QByteArray("abc"));
}

// Data read straight into the packet gives the same chunk; a read that fails gives none.
TEST(ChunkFormat, ChunkFilledInPlaceIsTheSameChunk) {
  const QByteArray line = BuildChunkLine(printer::CmdName_ota);
  // The callback gets the address of the data area inside the packet and must write exactly the
  // length announced. Comparing whole packets also proves that the CRC is taken after the fill,
  // since it lies ahead of the data.
  const QByteArray filled = BuildFramedChunk(line, 4096, 3, [](char* into) {
    std::memcpy(into, "abc", 3);
    return true;
  });
  EXPECT_EQ(filled, BuildFramedChunk(line, 4096, "abc"));
  // A failed read yields an empty array, so a caller has to test for that before sending.
  EXPECT_TRUE(BuildFramedChunk(line, 4096, 3, [](char*) { return false; }).isEmpty());
}

// The line is 14 fixed bytes plus the key: the three letters of ota make 17.
TEST(ChunkFormat, LineLengthsOfTheThreeKeys) {
  EXPECT_EQ(BuildChunkLine(printer::CmdName_ota).size(), 17);
  EXPECT_EQ(BuildChunkLine(printer::CmdName_file).size(), 18);
  EXPECT_EQ(BuildChunkLine(printer::CmdName_font_download).size(), 27);
}

TEST(ChunkFormat, CrcStartsItsRegisterAtZero) {
  EXPECT_EQ(OtaPacketCrc("abc", 0, 3), 0x359A672Fu);
  // The second and third arguments are start and length, so the bytes around the range must leave
  // the result unchanged.
  EXPECT_EQ(OtaPacketCrc("xxabcxx", 2, 3), 0x359A672Fu);
}

struct ChunkAckCase {
  const char* ack;
  bool accepted;
};

class ChunkAck : public ::testing::TestWithParam<ChunkAckCase> {};

// The check takes a pointer and no length, so the caller must already hold all eight bytes. Three
// marks must match and the eighth byte must be zero; the four between are ignored, as the 12345678
// row shows.
TEST_P(ChunkAck, OnlyTheMarksAndTheLastByteCount) {
  const QByteArray ack = Hex(GetParam().ack);
  EXPECT_EQ(ChunkAckAccepted(reinterpret_cast<const std::uint8_t*>(ack.constData())), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChunkAck,
                         ::testing::Values(ChunkAckCase{"1B1C26 00000000 00", true},
                                           ChunkAckCase{"1B1C26 12345678 00", true},
                                           ChunkAckCase{"1B1C26 00000000 03", false},
                                           ChunkAckCase{"1B1C26 00000000 01", false},
                                           ChunkAckCase{"1B1C27 00000000 00", false},
                                           ChunkAckCase{"001C26 00000000 00", false}));

// What the drop before a chunk found, beside the last answer read.
struct DroppedCase {
  const char* name;
  const char* dropped;
  const char* lastAck;
  bool missedRefusal;
};

class DroppedAnswers : public ::testing::TestWithParam<DroppedCase> {};

// Dropped bytes are searched for an answer with a non-zero last byte that differs from the last
// answer read. An exact repeat of that answer is old news, while a different refusal would
// otherwise be lost with the drop.
TEST_P(DroppedAnswers, OnlyARefusalOfAnotherChunkCounts) {
  EXPECT_EQ(HoldsMissedRefusal(Hex(GetParam().dropped), Hex(GetParam().lastAck)), GetParam().missedRefusal);
}

// The search must pass over stray bytes and must not stop at, or look only at, the final answer:
// RefusalBehindStrayBytes has an acceptance after the refusal. An answer cut short counts as a
// refusal, since its status never arrived, but bytes without the marks do not. With no last
// answer, any refusal is new.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedAnswers,
    ::testing::Values(DroppedCase{"Nothing", "", "1B1C26 00000000 00", false},
                      DroppedCase{"DuplicateOfAnAcceptance", "1B1C26 00000000 00", "1B1C26 00000000 00", false},
                      DroppedCase{"AnotherAcceptance", "1B1C26 00040000 00", "1B1C26 00000000 00", false},
                      DroppedCase{"DuplicateOfTheRefusalJustRead", "1B1C26 00040000 03", "1B1C26 00040000 03", false},
                      DroppedCase{"RefusalOfAnotherChunk", "1B1C26 00040000 01", "1B1C26 00000000 00", true},
                      DroppedCase{"RefusalBehindStrayBytes", "7E7E7E 1B1C26 00080000 02 1B1C26 00000000 00",
                                  "1B1C26 00000000 00", true},
                      DroppedCase{"AnswerCutShort", "1B1C26 0004", "1B1C26 00000000 00", true},
                      DroppedCase{"StrayBytesOnly", "7E7E7E 9999", "1B1C26 00000000 00", false},
                      DroppedCase{"NothingReadYet", "1B1C26 00000000 03", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct SizeCase {
  const char* reply;
  int ota;       // the OTA worker's reading
  int firmware;  // the firmware button's reading
};

class ChunkSizeAnswer : public ::testing::TestWithParam<SizeCase> {};

// The reply is a little-endian number, and the two readers bound it differently. The OTA reading
// clamps to 1024 up to 1 MiB and rounds 4660 down to 4096. The firmware reading keeps a size from
// 64 up to 1 MiB as it is and falls back to 8192 outside that range.
TEST_P(ChunkSizeAnswer, IsBounded) {
  const QByteArray reply = Hex(GetParam().reply);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.constData());
  const int got = static_cast<int>(reply.size());
  EXPECT_EQ(OtaChunkSizeFromReply(bytes, got), GetParam().ota);
  EXPECT_EQ(FirmwareChunkSizeFromReply(bytes, got), GetParam().firmware);
}

// Missing high bytes read as zero for the OTA worker: 00 20 alone is 0x2000, 8192. FFFFFFFF must
// be read unsigned, because as a signed -1 it would land on the lower bound instead of the cap.
INSTANTIATE_TEST_SUITE_P(Cases, ChunkSizeAnswer,
                         ::testing::Values(SizeCase{"34120000", 4096, 4660},     // 4660
                                           SizeCase{"00030000", 1024, 768},      // 768: taken as asked
                                           SizeCase{"E8030000", 1024, 1000},     // 1000: never 8192
                                           SizeCase{"00000000", 1024, 8192},     // 0
                                           SizeCase{"01000000", 1024, 8192},     // 1: no usable size
                                           SizeCase{"3F000000", 1024, 8192},     // 63: no usable size
                                           SizeCase{"40000000", 1024, 64},       // 64: the smallest honoured
                                           SizeCase{"", 1024, 8192},             // no answer
                                           SizeCase{"0020", 8192, 8192},         // two bytes only
                                           SizeCase{"002000", 8192, 8192},       // three bytes
                                           SizeCase{"00000100", 65536, 65536},   // 64 KiB
                                           SizeCase{"00001000", 1 << 20, 1 << 20},  // the cap itself
                                           SizeCase{"01001000", 1 << 20, 8192},     // past the cap: the fallback
                                           SizeCase{"FFFFFFFF", 1 << 20, 8192}
                                           ));

// The size is decimal text and closes with a comma, with no line end after it; an added CR LF
// would stand between the header and whatever is sent next.
TEST(UpdateFirmwareHeader, NameAndSizeFollowTheLineWithoutLineEnd) {
  EXPECT_EQ(BuildUpdateFirmwareHeader(QStringLiteral("fw_V1.2.bin"), 1234567),
            Hex("1B1C262056312064 6F20") + "\"update_firmware\"\r\nfw_V1.2.bin,1234567,");
}

}  // namespace
