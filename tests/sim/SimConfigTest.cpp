// The simulated printer as the per-model personalities and the configuration
// pages' parameters make it: each model's protocol and version key, power-on
// values in the personality's form, and sets it refuses.
#include <gtest/gtest.h>

#include "SimPrinter.h"
#include "support/TextPrefix.h"

namespace {

using sim::FrameKind;
using sim::SimPrinter;

using testenv::kTextPrefix;
// Builds printers from the shipped personality file and checks what they answer to text queries
// and key packets. Model looks up a personality, Line and ConfigKeyGet build the request bytes,
// and Answer feeds them to the printer and joins whatever it writes back. An empty answer means
// that the printer stayed silent, which is how a request in the wrong protocol shows. Values set
// through Answer stay in the printer, so later requests in the same test see them.
QByteArray Line(const QByteArray& text) { return kTextPrefix + text + "\r\n"; }
// The packet's four bytes are zone 1, the key with its low byte first, and the size: key 0x00CA
// with size 2 gives 01 CA 00 02.
QByteArray ConfigKeyGet(std::uint16_t key, std::uint8_t size) {
  return kTextPrefix + "getkey\r\n" + char(1) + char(key & 0xFF) + char(key >> 8) + char(size);
}

// Uses EXPECT because GoogleTest's ASSERT macros need a void function. An unknown name therefore
// fails the test but still returns a default personality, and the test runs on.
sim::Personality Model(const char* name) {
  QString error;
  const auto p = sim::FindPersonality(QStringLiteral(NV_SIM_MODEL_PERSONALITIES), QString::fromLatin1(name), &error);
  EXPECT_TRUE(p.has_value()) << error.toStdString();
  return p.value_or(sim::Personality{});
}

// Takes a new decoder per call, so an unfinished request cannot run into the next one.
QByteArray Answer(SimPrinter& printer, const QByteArray& bytes) {
  sim::FrameDecoder decoder = printer.NewDecoder();
  QByteArray out;
  for (const sim::TimedWrite& w : printer.Receive(decoder, bytes, QStringLiteral("test")).writes) out += w.bytes;
  return out;
}

TEST(SimModels, EveryModelOfTheShippedFileLoads) {
  QString error;
  const QList<sim::Personality> all = sim::LoadPersonalities(QStringLiteral(NV_SIM_MODEL_PERSONALITIES), &error);
  EXPECT_EQ(error, QString());
  EXPECT_GT(all.size(), 50);
}

// The reply is written without the zero byte that ends a text answer; the test appends it.
struct VersionCase {
  const char* model;
  sim::Protocol protocol;
  const char* key;
  const char* reply;
};

class SimModelVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SimModelVersions, AnswerTheirVersionUnderTheirKey) {
  SimPrinter printer(Model(GetParam().model));
  EXPECT_EQ(printer.GetPersonality().protocol, GetParam().protocol);
  EXPECT_EQ(Answer(printer, Line("getval \"" + QByteArray(GetParam().key) + "\"")),
            QByteArray(GetParam().reply) + '\0');
}

// The key holding the version differs from model to model, and even key-protocol models are asked
// for it with getval.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimModelVersions,
    ::testing::Values(VersionCase{"Pexa P6", sim::Protocol::Key, "printer_version", "PEX V20.5.03"},
                      VersionCase{"Arvel A2", sim::Protocol::Text, "version", "ARV V10.5.04"},
                      VersionCase{"Cassum C3", sim::Protocol::Key, "customer_version", "CAS V20.6.12"},
                      VersionCase{"Brenno B8-203", sim::Protocol::Text, "printer_version", "BRE V10.4.18"},
                      VersionCase{"Dorrin D8", sim::Protocol::Both, "version", "DOR V20.3.13"}));

TEST(SimConfig, PowerOnValuesComeInThePersonalitysForm) {
  SimPrinter text(Model("Arvel A2"));
  SimPrinter key(Model("Pexa P6"));
  // The length is given because a QByteArray built from a plain literal would stop at the zero and
  // lose the terminator.
  EXPECT_EQ(Answer(text, Line("getval \"print_mode\"")), QByteArray("tear\0", 5));
  EXPECT_EQ(Answer(key, ConfigKeyGet(0x0100, 1)), QByteArray::fromHex("02"));
  EXPECT_EQ(Answer(key, ConfigKeyGet(0x00CA, 2)), QByteArray::fromHex("0400"));
  // The same two requests with the printers swapped: neither answers in the other's protocol.
  EXPECT_EQ(Answer(key, Line("getval \"print_mode\"")), QByteArray());
  EXPECT_EQ(Answer(text, ConfigKeyGet(0x0100, 1)), QByteArray());
}

// A text-protocol printer whose key-rule parameters go by key answers both.
TEST(SimConfig, APrinterOfBothProtocolsAnswersEither) {
  SimPrinter both(Model("Dorrin D8"));
  EXPECT_EQ(Answer(both, Line("getval \"print_mode\"")), QByteArray("tear\0", 5));
  EXPECT_EQ(Answer(both, Line("getval \"com_baud\"")), QByteArray("9600\0", 5));
  EXPECT_EQ(Answer(both, ConfigKeyGet(0x0100, 1)), QByteArray::fromHex("02"));
}

// Exceptions to the silence checked above: these keys are answered by a text model and this word
// by a key model.
TEST(SimConfig, SomeParametersAreAnsweredInEitherProtocol) {
  SimPrinter text(Model("Arvel A4-R"));
  SimPrinter key(Model("Pexa P6"));
  EXPECT_EQ(Answer(text, ConfigKeyGet(0x0114, 4)), QByteArray::fromHex("00000000"));
  EXPECT_EQ(Answer(text, ConfigKeyGet(0x01DA, 1)), QByteArray::fromHex("00"));
  EXPECT_EQ(Answer(key, Line("getval \"heat_adj\"")), QByteArray("0\0", 2));
}

TEST(SimConfig, MalformedWordsAreIgnoredAndGoodOnesKept) {
  SimPrinter printer(Model("Arvel A2"));
  Answer(printer, Line("setval \"print_mode\" \"sideways\""));
  Answer(printer, Line("setval \"density\" \"-3\""));
  // No value means the refused set stored nothing. Limits belong to the parameter: "-3" is refused
  // for density here but taken for tear_off below.
  EXPECT_EQ(printer.Text("print_mode"), std::nullopt);
  EXPECT_EQ(printer.Text("density"), std::nullopt);
  Answer(printer, Line("setval \"print_mode\" \"peel\""));
  Answer(printer, Line("setval \"tear_off\" \"-3\""));
  EXPECT_EQ(printer.Text("print_mode"), QByteArray("peel"));
  EXPECT_EQ(printer.Text("tear_off"), QByteArray("-3"));
  EXPECT_EQ(Answer(printer, Line("getval \"print_mode\"")), QByteArray("peel\0", 5));
}

TEST(SimConfig, KeySetsAreKeptWithTheirZone) {
  SimPrinter printer(Model("Pexa P6"));
  // The header reads zone 0, key 0x00CB with its low byte first, size 1; the value 0C follows.
  Answer(printer, kTextPrefix + "setkey\r\n" + QByteArray::fromHex("00CB0001") + QByteArray::fromHex("0C"));
  EXPECT_EQ(printer.Key(0x00CB), QByteArray::fromHex("0C"));
  EXPECT_EQ(printer.KeyZone(0x00CB), 0);
  // The query names zone 1 although the value was set in zone 0, and it still gets that value.
  EXPECT_EQ(Answer(printer, ConfigKeyGet(0x00CB, 1)), QByteArray::fromHex("0C"));
}

TEST(SimConfig, TheRibbonInfoHoldsItsLengthInTheLastFourBytes) {
  SimPrinter printer(Model("Pexa P6"));
  const QByteArray info = Answer(printer, Line("getval \"nfc_ribbon_info\""));
  // Stops here on a wrong size, since right(4) of a shorter answer would compare other bytes. Read
  // low byte first, E0 93 04 00 is 300000.
  ASSERT_EQ(info.size(), 56);
  EXPECT_EQ(info.right(4), QByteArray::fromHex("E0930400"));
}

}  // namespace
