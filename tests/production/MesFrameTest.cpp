// The station's frames as bytes: requests built to the byte, replies decoded
// by type, and every malformed reply refused by every getter.
#include <gtest/gtest.h>

#include "production/MesFrame.h"

namespace {

using namespace production;

// fromHex skips characters that are not hex digits, so the spaces in the strings below only group
// the fields.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(MesRequest, GoldenBytes) {
  // The command number follows the nine tag bytes as two bytes, low one first: 237 is 0x00ED and
  // gives ED 00, and 503 below is 0x01F7 and gives F7 01.
  EXPECT_EQ(MesBuildRequest(237), Hex("12B9574554504D5443ED00"));
  EXPECT_EQ(MesBuildRequest(503).right(2), Hex("F701"));
  const QByteArray withData = MesBuildRequestWithData(242, Hex("00100000"), Hex("00000200"));
  EXPECT_EQ(withData, Hex("12B9574554504D5443F200 00100000 00000200"));
  // Nine tag bytes, two for the command and two data parts of four bytes each. No length is sent
  // with the data.
  EXPECT_EQ(withData.size(), 19);
  // Empty parts add no bytes, so the request is the same as one without data.
  EXPECT_EQ(MesBuildRequestWithData(242, {}, {}), MesBuildRequest(242));
  EXPECT_EQ(MesBuildRequestWithData(237, "AB", "\n"), Hex("12B9574554504D5443ED00 4142 0A"));
}

// The nine bytes that replies begin with, the same as in the requests.
const QByteArray kTag = Hex("12B9574554504D5443");

// The three values are what the getter has to leave behind, also on a refusal: false, 0 or an
// empty text.
struct ReplyCase {
  const char* name;
  QByteArray reply;
  bool boolOk;
  bool boolValue;
  bool intOk;
  std::uint32_t intValue;
  bool textOk;
  QString text;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class MesReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(MesReplyTest, EachGetterTakesOnlyAWholeReplyOfItsType) {
  const ReplyCase& c = GetParam();
  // These start values differ from the ones left after a refusal, so a getter that returned false
  // without resetting its output would be caught.
  bool b = true;
  std::uint32_t n = 99;
  QByteArray t = "x";
  EXPECT_EQ(MesGetReplyBool(c.reply, b), c.boolOk);
  EXPECT_EQ(b, c.boolValue);
  EXPECT_EQ(MesGetReplyInt(c.reply, n), c.intOk);
  EXPECT_EQ(n, c.intValue);
  EXPECT_EQ(MesGetReplyBytes(c.reply, t), c.textOk);
  EXPECT_EQ(QString::fromLatin1(t), c.text);
  // A reply that decodes cannot grow into another; one that is short still can.
  if (c.boolOk || c.intOk || c.textOk) {
    EXPECT_TRUE(MesReplyComplete(c.reply));
  }
}

// After the tag come two command bytes, which are not compared, then the type: 1 is a bool, 2 a
// number, 3 a text. Int10000 has 10 27 00 00, low byte first, which is 0x2710 or 10000, and needs
// 16 bytes in all. TextShort promises 0A, ten bytes, but brings nine. TextCutAtZero has five bytes
// and ends at the zero after "AB".
INSTANTIATE_TEST_SUITE_P(
    Cases, MesReplyTest,
    ::testing::Values(
        ReplyCase{"Empty", {}, false, false, false, 0, false, {}},
        ReplyCase{"WrongTag", Hex("12B9574554504D5444000001") + "\x01", false, false, false, 0, false, {}},
        ReplyCase{"BoolTwelveBytes", kTag + Hex("000001"), false, false, false, 0, false, {}},
        ReplyCase{"BoolTrue", kTag + Hex("00000101"), true, true, false, 0, false, {}},
        ReplyCase{"BoolZero", kTag + Hex("00000100"), true, false, false, 0, false, {}},
        ReplyCase{"BoolTwoIsFalse", kTag + Hex("00000102"), true, false, false, 0, false, {}},
        ReplyCase{"IntFifteenBytes", kTag + Hex("0000021027 00"), false, false, false, 0, false, {}},
        ReplyCase{"Int10000", kTag + Hex("00000210270000"), false, false, true, 10000, false, {}},
        ReplyCase{"IntAbove2To31", kTag + Hex("000002FFFFFFFF"), false, false, true, 0xFFFFFFFFu, false, {}},
        ReplyCase{
            "OtherCommandBytesAndTrailing", kTag + Hex("ABCD0210270000EEEE"), false, false, true, 10000, false, {}},
        ReplyCase{"TextEmpty", kTag + Hex("00000300"), false, false, false, 0, true, {}},
        ReplyCase{"TextCutAtZero", kTag + Hex("000003054142004344"), false, false, false, 0, true, "AB"},
        ReplyCase{"TextByteIsItsCode", kTag + Hex("00000302E941"), false, false, false, 0, true,
                  QString::fromUtf8("\xC3\xA9"
                                    "A")},
        ReplyCase{"TextShort", kTag + Hex("0000030A") + QByteArray(9, 'a'), false, false, false, 0, false, {}},
        ReplyCase{"TypeFour", kTag + Hex("00000401020304"), false, false, false, 0, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MesParse, SummaryKeepsTheTypeOfAShortReply) {
  // One of the four number bytes is there, so the reply is not valid, but its type can already be
  // told.
  const PacketInfo shortInt = MesParseReply(kTag + Hex("00000210"));
  EXPECT_FALSE(shortInt.Valid);
  EXPECT_EQ(shortInt.PacketType, 2);
  const PacketInfo text = MesParseReply(kTag + Hex("000003024142"));
  EXPECT_TRUE(text.Valid);
  // Nine tag bytes, two command bytes, the type and the length byte come before the text, so it
  // starts at 13.
  EXPECT_EQ(text.DataOffset, 13);
  EXPECT_EQ(text.DataLength, 2);
  // The summary gives only the place and the length of the text; the bytes themselves are not
  // copied into Data.
  EXPECT_TRUE(text.Data.isEmpty());
}

TEST(MesReplyComplete, WaitsOnlyForBytesThatCanStillCome) {
  // Complete means that waiting brings nothing more, not that the reply is good. A wrong first
  // byte and an unknown type are complete at once, so a reader does not sit out its time limit for
  // them.
  const std::pair<QByteArray, bool> cases[] = {
      {{}, false},
      {kTag.left(4), false},
      {Hex("FF"), true},                       // can never become a reply
      {kTag + Hex("0000"), false},             // no type yet
      {kTag + Hex("000002102700"), false},     // number still short
      {kTag + Hex("00000210270000"), true},
      {kTag + Hex("0000030341"), false},       // two text bytes to come
      {kTag + Hex("000009"), true},            // unknown type
  };
  for (const auto& [reply, complete] : cases) EXPECT_EQ(MesReplyComplete(reply), complete) << reply.toHex().data();
}

}  // namespace
