// The address and MAC codecs: golden bytes in both octet orders, the shapes a
// reply must have to fill the edits, and the octets and pairs that are refused.
#include <gtest/gtest.h>

#include "config_pages/AddressCodec.h"

namespace {

using config::OctetOrder;

// One row for both directions: the octets as a user may type them, and the bytes they become in
// the given order.
struct AddressCase {
  const char* name;
  QStringList octets;
  OctetOrder order;
  // Upper-case, because the test upper-cases the encoder's hex before comparing.
  const char* hex;
};

class AddressBytes : public ::testing::TestWithParam<AddressCase> {};

// Encodes the octets, then decodes those same bytes in the same order, so a mix-up of the two
// orders on either side shows.
TEST_P(AddressBytes, EncodeAndDecodeAreInverse) {
  const AddressCase& c = GetParam();
  QString error;
  const auto bytes = config::AddressToBytes(c.octets, c.order, &error);
  // Must be an ASSERT: the lines below dereference the optional.
  ASSERT_TRUE(bytes) << error.toStdString();
  EXPECT_EQ(bytes->toHex().toUpper(), QByteArray(c.hex));
  QStringList trimmed;
  // The decoder gives plain decimal numbers, so the typed octets are reduced to that form first: "
  // 1" and "2 " are expected back as "1" and "2".
  for (const QString& o : c.octets) trimmed << QString::number(o.trimmed().toInt());
  EXPECT_EQ(config::AddressFromBytes(*bytes, c.order), trimmed.join(u'.'));
}

// 192, 168, 1, 20 are C0, A8, 01, 14 in hex; first octet first that reads C0A80114, last octet
// first 1401A8C0. Neither address used for the reversed order reads the same backwards, so an
// ignored order fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddressBytes,
    ::testing::Values(
        AddressCase{"LastOctetFirst", {"192", "168", "1", "20"}, OctetOrder::LastOctetFirst, "1401A8C0"},
        AddressCase{"FirstOctetFirst", {"192", "168", "1", "20"}, OctetOrder::FirstOctetFirst, "C0A80114"},
        AddressCase{"TenNetLastFirst", {"10", "0", "0", "5"}, OctetOrder::LastOctetFirst, "0500000A"},
        AddressCase{"Extremes", {"0", "255", "0", "255"}, OctetOrder::FirstOctetFirst, "00FF00FF"},
        AddressCase{"BlanksAroundOctets", {" 1", "2 ", "3", "4"}, OctetOrder::FirstOctetFirst, "01020304"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row holds a single bad octet among good ones, so the reason can only be about that one.
struct BadOctets {
  const char* name;
  QStringList octets;
  const char* named;  // the octet the reason names
};

class RefusedOctets : public ::testing::TestWithParam<BadOctets> {};

TEST_P(RefusedOctets, NameTheFirstBadOctet) {
  const BadOctets& c = GetParam();
  QString error;
  EXPECT_FALSE(config::AddressToBytes(c.octets, OctetOrder::FirstOctetFirst, &error));
  EXPECT_TRUE(error.contains(QString::fromLatin1(c.named))) << error.toStdString();
  // OctetError gives the same reason without encoding anything; the two texts have to stay
  // identical.
  EXPECT_EQ(config::OctetError(c.octets), error);
}

// 256 is the first value too large for a byte. An empty octet has no text to quote, so its reason
// is recognised by the empty pair of quotes.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedOctets,
                         ::testing::Values(BadOctets{"AboveByte", {"192", "168", "1", "256"}, "256"},
                                           BadOctets{"Negative", {"-1", "0", "0", "0"}, "-1"},
                                           BadOctets{"Letters", {"10", "x1", "0", "1"}, "x1"},
                                           BadOctets{"Fraction", {"10", "1.5", "0", "1"}, "1.5"},
                                           BadOctets{"Empty", {"10", "0", "", "1"}, "''"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddressText, SplitsOnlyAReplyOfAnAddresssShape) {
  EXPECT_EQ(config::SplitAddress(QStringLiteral("192.168.1.20")), QStringList({"192", "168", "1", "20"}));
  EXPECT_EQ(config::SplitAddress(QStringLiteral("1.2.3.4.5")), QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(config::SplitAddress(QStringLiteral("0.0.0")), std::nullopt);    // five characters
  EXPECT_EQ(config::SplitAddress(QStringLiteral("10.20.30")), std::nullopt);  // three pieces
  EXPECT_EQ(config::SplitAddress(QString()), std::nullopt);
}

TEST(MacText, SixBytesAsUpperCasePairs) {
  const QByteArray bytes = QByteArray::fromHex("001A2B3C4DEF");
  EXPECT_EQ(config::MacFromBytes(bytes), QStringLiteral("00:1A:2B:3C:4D:EF"));
  QString error;
  // Lower case and a blank before a pair are accepted on the way in, and still give the bytes that
  // are shown as upper-case pairs.
  EXPECT_EQ(config::MacToBytes({"00", "1a", "2B", "3c", " 4D", "ef"}, &error), bytes);
}

// Three ways for a pair to be wrong (no hex digit, 0x100 as the first value above a byte, a sign)
// and one list with too few pairs.
TEST(MacText, RefusesWhatIsNoHexadecimalByte) {
  for (const QStringList& pairs :
       {QStringList{"00", "1A", "2B", "3C", "4D", "G0"}, QStringList{"00", "1A", "2B", "3C", "4D", "100"},
        QStringList{"00", "1A", "2B", "3C", "4D", "-1"}, QStringList{"00", "1A", "2B"}}) {
    // Declared inside the loop, so a reason left by the previous list cannot satisfy the check
    // below.
    QString error;
    EXPECT_FALSE(config::MacToBytes(pairs, &error)) << pairs.join(u':').toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(MacText, SplitsOnlySeventeenCharactersInSixPieces) {
  EXPECT_EQ(config::SplitMac(QStringLiteral("00:1A:2B:3C:4D:EF")), QStringList({"00", "1A", "2B", "3C", "4D", "EF"}));
  EXPECT_EQ(config::SplitMac(QStringLiteral("00:1A:2B:3C:4D:E")), std::nullopt);    // 16 characters
  EXPECT_EQ(config::SplitMac(QStringLiteral("00:1A:2B:3C:4DEFF")), std::nullopt);   // 17 characters, five pieces
  // The length is right, but dashes do not separate: only colons split the text into its six
  // pieces.
  EXPECT_EQ(config::SplitMac(QStringLiteral("00-1A-2B-3C-4D-EF")), std::nullopt);
}

struct Ipv6Case {
  const char* text;
  bool address;
};

// Eight groups are needed, "::" standing for at least one: "1:2:3:4:5:6:7::" passes, while
// "1:2:3:4:5:6:7::8" already has eight and leaves nothing to stand for. A dotted IPv4 tail counts
// as two groups and may only come last, so six groups before it make a whole address. Blanks and a
// "/64" suffix are refused, not cut off.
TEST(Ipv6Text, TakesOnlyTheAddressForms) {
  const Ipv6Case cases[] = {
      {"fe80::1a2b:3cff:fe4d:2", true},   {"FE80::2", true},           {"2001:db8:0:0:0:0:0:1", true},
      {"::", true},                       {"::1", true},               {"fe80::", true},
      {"::ffff:192.168.1.2", true},       {"1:2:3:4:5:6:7::", true},   {"1:2:3:4:5:6:192.168.1.2", true},
      {"", false},                        {"fe80:::1", false},         {"fe80::1::2", false},
      {"1:2:3:4:5:6:7", false},           {"1:2:3:4:5:6:7:8:9", false}, {"1:2:3:4:5:6:7::8", false},
      {"12345::1", false},                {"fe80::g", false},          {"fe80::1/64", false},
      {"192.168.1.2", false},             {"::1.2.3.256", false},      {"::1.2.3", false},
      {":1::2", false},                   {"fe80::1 ", false},         {"::192.168.1.2:1", false},
  };
  for (const Ipv6Case& c : cases) EXPECT_EQ(config::IsIpv6Address(QString::fromLatin1(c.text)), c.address) << c.text;
}

// Leading zeros do no harm ("048" is 48), but a sign, a blank or a fraction is refused even where
// the number itself would be in range.
TEST(Ipv6Text, APrefixLengthIsAWholeNumberUpTo128) {
  for (const char* good : {"0", "64", "128", "048"}) EXPECT_TRUE(config::IsIpv6PrefixLength(QString::fromLatin1(good)));
  for (const char* bad : {"", "129", "-1", "+64", "6a4", "64 ", "1000", "64.0"})
    EXPECT_FALSE(config::IsIpv6PrefixLength(QString::fromLatin1(bad))) << bad;
}

}  // namespace
