// What the simulated printer learned for the command console and the command
// language: raw bytes without CR LF framed after a quiet gap, the language in
// both protocols with both code tables, the DPL control-code set, the Wi-Fi
// keys and the delete of stored labels.
#include <gtest/gtest.h>

#include "SimPrinter.h"
#include "support/TextPrefix.h"

namespace {

using sim::FrameKind;
using sim::Personality;
using sim::Protocol;
using sim::SimPrinter;

using testenv::kTextPrefix;
// Drives simulated printers built in code by Printer, mostly without the personality file, to
// check their settings, raw-byte framing and stored labels. LanguageLine, SetKey and GetKey build
// requests; SendFrames delivers them on a new decoder and Reply picks the first write. The usual
// path is to set a value, read it back, and expect the earlier value if the set was refused. The
// quiet-gap tests keep their own decoder instead, because the bytes waiting in it are what they
// examine.
QByteArray LanguageLine(const QByteArray& text) { return kTextPrefix + text + "\r\n"; }
// Takes the bytes after the command line as hex. "0138010105" is zone 1, key 0x0138 with its low
// byte first, size 1 and value 5.
QByteArray SetKey(const char* zoneKeySizeValue) {
  return kTextPrefix + "setkey\r\n" + QByteArray::fromHex(zoneKeySizeValue);
}
QByteArray GetKey(const char* zoneKeySize) { return kTextPrefix + "getkey\r\n" + QByteArray::fromHex(zoneKeySize); }

// An empty code list leaves the personality's default table in place, so the rows for the usual
// codes pass none.
Personality Printer(Protocol protocol, QList<QByteArray> pplCodes = {}) {
  Personality p;
  p.name = QStringLiteral("test");
  p.protocol = protocol;
  if (!pplCodes.isEmpty()) p.pplCodes = pplCodes;
  return p;
}

// Sends the bytes on a fresh connection and answers what the printer wrote back.
QList<QByteArray> SendFrames(SimPrinter& printer, const QByteArray& bytes) {
  sim::FrameDecoder decoder = printer.NewDecoder();
  QList<QByteArray> written;
  for (const sim::TimedWrite& w : printer.Receive(decoder, bytes, QStringLiteral("test")).writes) written << w.bytes;
  return written;
}

// Gives an empty array when the printer wrote nothing, because value(0) tolerates an empty list;
// further writes are dropped.
QByteArray Reply(SimPrinter& printer, const QByteArray& bytes) { return SendFrames(printer, bytes).value(0); }

// --- quiet gap ---

struct QuietCase {
  const char* name;
  QByteArray bytes;
  // False means that the bytes belong to an unfinished command and must stay in the decoder after
  // the gap.
  bool framed;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class QuietGapTest : public ::testing::TestWithParam<QuietCase> {};

TEST_P(QuietGapTest, PlainBytesEndAsOneRawFrame) {
  SimPrinter printer(Printer(Protocol::Text));
  sim::FrameDecoder decoder = printer.NewDecoder();
  EXPECT_TRUE(printer.Receive(decoder, GetParam().bytes, QStringLiteral("c")).writes.isEmpty());
  // Cleared after the receive, so the frames counted below can come only from the quiet gap.
  printer.Log().Clear();
  printer.QuietGap(decoder, QStringLiteral("c"));
  const QList<sim::SimFrame> frames = printer.Log().Frames();
  if (!GetParam().framed) {
    EXPECT_TRUE(frames.isEmpty());
    // The bytes must survive the gap unchanged, or the rest of the command could no longer
    // complete it.
    EXPECT_EQ(decoder.Pending(), GetParam().bytes) << "still waiting";
    return;
  }
  ASSERT_EQ(frames.size(), 1);
  EXPECT_EQ(frames[0].kind, FrameKind::RawLine);
  EXPECT_EQ(frames[0].bytes, GetParam().bytes);
  EXPECT_TRUE(decoder.Pending().isEmpty());
}

// The line is drawn at the whole command prefix: three bytes 1B 1C 26 are framed as raw, while the
// full prefix with half a text command, or with one byte of a key header, keeps waiting.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuietGapTest,
    ::testing::Values(QuietCase{"Text", "A1 B2", true}, QuietCase{"EscapeAt", QByteArray::fromHex("1B40"), true},
                      QuietCase{"LoneEscape", QByteArray::fromHex("1B"), true},
                      QuietCase{"PrefixStart", QByteArray::fromHex("1B1C26"), true},
                      QuietCase{"CommandStillComing", kTextPrefix + "getval \"ver", false},
                      QuietCase{"KeyPacketStillComing", kTextPrefix + "getkey\r\n\x01", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuietGap, NothingWaitingFramesNothing) {
  SimPrinter printer(Printer(Protocol::Text));
  sim::FrameDecoder decoder = printer.NewDecoder();
  // A complete line is consumed on receipt, so the decoder is empty when the gap comes.
  printer.Receive(decoder, LanguageLine("getval \"dpi\""), QStringLiteral("c"));
  printer.Log().Clear();
  printer.QuietGap(decoder, QStringLiteral("c"));
  EXPECT_TRUE(printer.Log().Frames().isEmpty());
}

TEST(QuietGap, BytesAfterALineAreFramedOnTheirOwn) {
  SimPrinter printer(Printer(Protocol::Text));
  sim::FrameDecoder decoder = printer.NewDecoder();
  printer.Receive(decoder, QByteArray("ONE\r\nTWO"), QStringLiteral("c"));
  printer.QuietGap(decoder, QStringLiteral("c"));
  QList<QByteArray> raw;
  // The log is not cleared in this test: "ONE" was framed on receipt and "TWO" by the gap, and the
  // order of both is checked.
  for (const sim::SimFrame& f : printer.Log().Frames()) raw << f.bytes;
  EXPECT_EQ(raw, (QList<QByteArray>{"ONE\r\n", "TWO"}));
}

// --- the command language ---

struct TextWordCase {
  const char* word;
  bool taken;
};

class PplTextTest : public ::testing::TestWithParam<TextWordCase> {};

TEST_P(PplTextTest, TakesTheLanguageNames) {
  SimPrinter printer(Printer(Protocol::Text));
  // Fixes the starting value first, because a refused word is recognised below by "ZPL" still
  // being reported.
  EXPECT_EQ(Reply(printer, LanguageLine("getval \"ppl\"")), QByteArray("ZPL\0", 4)) << "power-on";
  SendFrames(printer, LanguageLine(QByteArray("setval \"ppl\" \"") + GetParam().word + '"'));
  // A word that is taken comes back in the letter case it was sent in: "tspl" stays small and
  // "DPL" stays large.
  const QByteArray expected = GetParam().taken ? QByteArray(GetParam().word) : QByteArray("ZPL");
  EXPECT_EQ(Reply(printer, LanguageLine("getval \"ppl\"")), expected + '\0');
}

// "pcl" is the tail of "cpcl" and "ptsc" contains "tsc", so these two rows show that whole names
// are compared, not parts of them.
INSTANTIATE_TEST_SUITE_P(Words, PplTextTest,
                         ::testing::Values(TextWordCase{"tspl", true}, TextWordCase{"tsc", true},
                                           TextWordCase{"DPL", true}, TextWordCase{"cpcl", true},
                                           TextWordCase{"auto", true}, TextWordCase{"pcl", false},
                                           TextWordCase{"ptsc", false}),
                         [](const auto& info) { return std::string(info.param.word); });

struct KeyCodeCase {
  const char* name;
  // The position in the list is the code; an empty list selects the default table.
  QList<QByteArray> table;
  const char* setKey;  // zone key size value
  QByteArray stored;   // the code the printer reports afterwards
  QByteArray language;
};

void PrintTo(const KeyCodeCase& c, std::ostream* os) { *os << c.name; }

class PplKeyTest : public ::testing::TestWithParam<KeyCodeCase> {};

TEST_P(PplKeyTest, TakesOnlyTheCodesOfItsTable) {
  const KeyCodeCase& c = GetParam();
  SimPrinter printer(Printer(Protocol::Key, c.table));
  SendFrames(printer, SetKey(c.setKey));
  // Read back in any case, so a refused set shows as the power-on code and not as an error.
  const QByteArray code = Reply(printer, GetKey("01380101"));
  EXPECT_EQ(code, c.stored);
  // The same code names different languages in different tables, so the language is looked up
  // through the printer's own table.
  EXPECT_EQ(printer.GetPersonality().PplOfCode(static_cast<std::uint8_t>(code.at(0))), c.language);
}

// Code 0 has an empty name and so stands for no language; 1 is tspl and 4 is dpl.
const QList<QByteArray> kGroupTwo = {"", "tspl", "zpl", "epl", "dpl"};

// Both tables start at code 01, which means zpl in the default table and tspl in kGroupTwo.
// Refused sets must leave it so: a code without a name (06, or 00 in kGroupTwo), a different key
// (0x0139), or a size of 2 where one byte is due, as in 01 3801 02 0300.
INSTANTIATE_TEST_SUITE_P(
    Codes, PplKeyTest,
    ::testing::Values(KeyCodeCase{"OtherKeyLeavesPowerOn", {}, "0139010101", QByteArray::fromHex("01"), "zpl"},
                      KeyCodeCase{"UsualCpcl", {}, "0138010105", QByteArray::fromHex("05"), "cpcl"},
                      KeyCodeCase{"UsualSixIsNone", {}, "0138010106", QByteArray::fromHex("01"), "zpl"},
                      KeyCodeCase{"GroupTwoTspl", kGroupTwo, "0138010101", QByteArray::fromHex("01"), "tspl"},
                      KeyCodeCase{"GroupTwoDpl", kGroupTwo, "0138010104", QByteArray::fromHex("04"), "dpl"},
                      KeyCodeCase{"GroupTwoZeroIsNone", kGroupTwo, "0138010100", QByteArray::fromHex("01"), "tspl"},
                      KeyCodeCase{"TwoBytesRefused", {}, "013801020300", QByteArray::fromHex("01"), "zpl"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PplKey, TextPrinterAnswersNoKeyAndKeyPrinterTakesNoText) {
  SimPrinter text(Printer(Protocol::Text));
  EXPECT_TRUE(SendFrames(text, GetKey("01380101")).isEmpty());
  SimPrinter key(Printer(Protocol::Key));
  SendFrames(key, LanguageLine("setval \"ppl\" \"dpl\""));
  // The text set must leave no value behind, not merely go unanswered.
  EXPECT_EQ(key.Text("ppl"), std::nullopt);
}

TEST(ControlCodes, EachProtocolTakesItsForm) {
  SimPrinter text(Printer(Protocol::Text));
  EXPECT_EQ(Reply(text, LanguageLine("getval \"control_codes\"")), QByteArray("standard\0", 9));
  SendFrames(text, LanguageLine("setval \"control_codes\" \"alternate-2\""));
  // An unknown name is ignored and the earlier "alternate-2" stays.
  SendFrames(text, LanguageLine("setval \"control_codes\" \"sideways\""));
  EXPECT_EQ(text.Text("control_codes"), QByteArray("alternate-2"));

  SimPrinter key(Printer(Protocol::Key));
  EXPECT_EQ(Reply(key, GetKey("01450101")), QByteArray::fromHex("00"));
  // Value 02 goes to key 0x0145 in zone 0. The next set sends 03 in zone 1, and its refusal must
  // leave both the value and the zone as they are here.
  SendFrames(key, SetKey("0045010102"));
  SendFrames(key, SetKey("0145010103"));
  EXPECT_EQ(Reply(key, GetKey("01450101")), QByteArray::fromHex("02")) << "3 names no set";
  EXPECT_EQ(key.KeyZone(0x0145), 0);
}

// --- Wi-Fi keys ---

struct WlanCase {
  const char* key;
  const char* written;
  const char* reported;  // after the write; the power-on value when it is not taken
};

class WlanKeyTest : public ::testing::TestWithParam<WlanCase> {};

// Each row gets a new printer, so a refused write reports the power-on value and not that of an
// earlier row.
TEST_P(WlanKeyTest, ReportsWhatItTook) {
  const WlanCase& c = GetParam();
  SimPrinter printer(Printer(Protocol::Text));
  SendFrames(printer, LanguageLine(QByteArray("setval \"") + c.key + "\" \"" + c.written + '"'));
  EXPECT_EQ(Reply(printer, LanguageLine(QByteArray("getval \"") + c.key + '"')), QByteArray(c.reported) + '\0');
}

// Some values are brought into one letter case: wlan_mod, wlan_dhcp and wlan_mac report capitals,
// wlan_switch small letters, while the network name and password come back as sent. Unknown words,
// an address part of 300 and a mask of three parts are refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, WlanKeyTest,
    ::testing::Values(WlanCase{"wlan_mod", "sta", "STA"}, WlanCase{"wlan_mod", "ap", "AP"},
                      WlanCase{"wlan_mod", "mesh", "STA"}, WlanCase{"wlan_dhcp", "off", "OFF"},
                      WlanCase{"wlan_ssid", "Shop Floor", "Shop Floor"}, WlanCase{"wlan_key", "Pa55", "Pa55"},
                      WlanCase{"wlan_ip", "10.0.0.7", "10.0.0.7"}, WlanCase{"wlan_ip", "300.1.1.1", "192.168.2.100"},
                      WlanCase{"wlan_mask", "255.255.0", "255.255.255.0"},
                      WlanCase{"wlan_gateway", "10.0.0.1", "10.0.0.1"},
                      WlanCase{"wlan_mac", "0a:0b:0c:0d:0e:0f", "0A:0B:0C:0D:0E:0F"},
                      WlanCase{"wlan_switch", "OFF", "off"}, WlanCase{"wlan_switch", "maybe", "off"}));

// --- stored files ---

TEST(StoredLabels, DeleteRemovesTheNamedLabelOnly) {
  Personality p = Printer(Protocol::Text);
  // The labels go into the personality before the printer is built from it.
  p.stored.insert("labels", {"A.prn", "B.prn", "C.prn"});
  SimPrinter printer(p);
  SendFrames(printer, LanguageLine("do \"delete\" \"labels\" \"B.prn\""));
  // Neither this unknown name nor the next request, which names an existing label but in another
  // folder, may remove anything from "labels".
  SendFrames(printer, LanguageLine("do \"delete\" \"labels\" \"Z.prn\""));
  SendFrames(printer, LanguageLine("do \"delete\" \"bitmaps\" \"A.prn\""));
  EXPECT_EQ(printer.StoredFiles("labels"), (QList<QByteArray>{"A.prn", "C.prn"}));
}

TEST(StoredLabels, PersonalityFileNamesThemAndTheCodeTable) {
  QString error;
  const auto p = sim::FindPersonality(QStringLiteral(NV_SIM_MODEL_PERSONALITIES), QStringLiteral("Cassum C2"), &error);
  ASSERT_TRUE(p.has_value()) << error.toStdString();
  // This model's file gives code 1 as tspl, where the default table has zpl, so the table must
  // have come from the file.
  EXPECT_EQ(p->PplOfCode(1), QByteArray("tspl"));
  EXPECT_TRUE(p->PplOfCode(0).isEmpty());
}

}  // namespace
