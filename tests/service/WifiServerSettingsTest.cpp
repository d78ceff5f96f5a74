// The enterprise Wi-Fi server settings at the simulated printer: what goes out
// in which order for text and key models, in and out of factory mode, the
// 32-byte fields, the checks that send nothing, and the read on show.
#include "ServiceTestEnv.h"
#include "program/LanguageWorld.h"
#include "service/WifiServerSettings.h"

namespace {

using namespace service;

// Runs WriteEapServerSettings and ReadEapServerSettings against a simulated printer and compares
// the frames that went out with exact lists. WriteCase rows drive EapWriteTest, while the
// EapSettings tests make several calls on one started printer. Start comes first, and the log is
// cleared before a call whose frames are checked, so earlier traffic does not count. Field builds
// the expected form of a fixed-size value: zero-padded or cut to 32 bytes, then written as 64
// upper-case hex digits, so "pw" becomes 7077 followed by sixty zeros.
QString Field(const QByteArray& text) {
  return QString::fromLatin1(text.leftJustified(32, '\0', true).toHex().toUpper());
}

struct WriteCase {
  const char* name;
  const char* model;
  int mode;
  QStringList args;
  int type;
  EapServerSettings settings;
  EapWrite result;
  // Exact order matters here; an empty list means that the write must send nothing at all.
  QStringList frames;
};

// GoogleTest finds this overload by argument lookup and prints the row's name instead of dumping
// the struct's bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class EapWriteTest : public LanguageWorld, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(EapWriteTest, FramesInOrderAndThePortClosed) {
  const WriteCase& c = GetParam();
  Start(QLatin1String(c.model), c.mode, c.args);
  sim->Log().Clear();
  EXPECT_EQ(WriteEapServerSettings(testenv::ContextServiceEnv(), c.type, c.settings), c.result);
  EXPECT_EQ(TakeFrames(), c.frames);
  // Holds for refused rows as well as written ones: no result may leave a connection behind.
  EXPECT_EQ(sim->OpenConnections(), 0);
  const bool written = c.result == EapWrite::Written;
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages().front().text, written ? Text("msgSSC")
                                             : c.result == EapWrite::WriteFailed
                                                 ? core::Language().errWriteData
                                                 : dialogs.Messages().front().text);
}

// Eight characters more than a 32-byte field holds, so the row using it shows that the value is
// cut and not refused.
const QString kLong40 = QStringLiteral("u").repeated(40);

// The credentials go out before key 0x009F, which carries 02 in the PEAP rows and 01 in the TLS
// row. An identity is sent with PEAP when it is filled in and left out when empty. In the
// factory-mode row the zone is z0 instead of z1 and an unlock comes first; both key-model rows end
// with a save, the text row does not. An identity of two blanks counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EapWriteTest,
    ::testing::Values(
        WriteCase{"TextModelPeap", "Arvel A4-R", 2, {}, kEapPeap, {"Alice", "Se cret", "ignored?"}, EapWrite::Written,
                  {"setval wlan_eap_username Alice", "setval wlan_key Se cret", "setval wlan_eap_identify ignored?",
                   "setkey 0x009F/1=02 z1"}},
        WriteCase{"KeyModelTlsOutsideFactory", "Cassum C7-W", 1, {}, kEapTls, {"", "", "dev@corp"}, EapWrite::Written,
                  {"setkey 0x00A1/32=" + Field("dev@corp") + " z1", "setkey 0x009F/1=01 z1", "do save_param_zone"}},
        WriteCase{"ListModelInFactoryMode", "Brenno B4 Net", 2, {"-Factory"}, kEapPeap, {kLong40, "pw", ""},
                  EapWrite::Written,
                  {"do unlock_para", "setkey 0x00A0/32=" + Field(kLong40.toLatin1().left(32)) + " z0",
                   "setkey 0x007D/32=" + Field("pw") + " z0", "setkey 0x009F/1=02 z0", "do save_param_zone"}},
        WriteCase{"EmptyIdentityRefused", "Arvel A4-R", 2, {}, kEapTls, {"a", "b", "  "}, EapWrite::FieldMissing, {}},
        WriteCase{"EmptyPasswordRefused", "Cassum C7-W", 1, {}, kEapPeap, {"a", "", "c"}, EapWrite::FieldMissing, {}},
        // Found before anything goes out: no field alone, no unlock without its save.
        WriteCase{"QuoteInTextPasswordNotSent", "Arvel A4-R", 2, {}, kEapPeap, {"a", "p\"w", ""},
                  EapWrite::TextNotSendable, {}},
        WriteCase{"LineBreakInFramedTextIdentityNotSent", "Arvel A4-R", 1, {"-Factory"}, kEapTls, {"", "", "id\nx"},
                  EapWrite::TextNotSendable, {}},
        // It would reach the printer as "??": nothing is sent.
        WriteCase{"TextOutsideTheCodePageRefused", "Arvel A4-R", 2, {}, kEapPeap, {"用户", "pw123456", ""},
                  EapWrite::TextNotInCodePage, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class EapSettings : public LanguageWorld {};

TEST_F(EapSettings, MissingFieldsNameTheField) {
  Start(QStringLiteral("Arvel A4-R"), 2);
  WriteEapServerSettings(testenv::ContextServiceEnv(), kEapPeap, {"", "x", ""});
  // A single blank counts as an empty password; the user name is filled in so that the password is
  // the field reported.
  WriteEapServerSettings(testenv::ContextServiceEnv(), kEapPeap, {"x", " ", ""});
  WriteEapServerSettings(testenv::ContextServiceEnv(), kEapTls, {"x", "y", ""});
  EXPECT_EQ(ErrorBoxes(), (QStringList{Text("usernameEmptyTip"), Text("passwordEmptyTip"), Text("domianEmptyTip")}));
  sim->RefuseOpens(true);
  // The identity is filled in, so NotOpened comes from the refused port and not from the field
  // check.
  EXPECT_EQ(WriteEapServerSettings(testenv::ContextServiceEnv(), kEapTls, {"", "", "id"}), EapWrite::NotOpened);
  EXPECT_EQ(ReadEapServerSettings(testenv::ContextServiceEnv(), kEapTls), std::nullopt);
}

TEST_F(EapSettings, TextModelReadsBackWithGetval) {
  Start(QStringLiteral("Arvel A4-R"), 2);
  ASSERT_EQ(WriteEapServerSettings(testenv::ContextServiceEnv(), kEapPeap, {"Alice", "Pass Word", ""}),
            EapWrite::Written);
  // Drops the frames of the write above, which was needed to give the printer values to read back.
  sim->Log().Clear();
  const std::optional<EapServerSettings> text = ReadEapServerSettings(testenv::ContextServiceEnv(), kEapPeap);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->userName, QStringLiteral("Alice"));
  EXPECT_EQ(text->password, QStringLiteral("Pass Word"));
  // With PEAP the user name and password are queried, and the identity is not.
  EXPECT_EQ(TakeFrames(), (QStringList{"getval wlan_eap_username", "getval wlan_key"}));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(EapSettings, KeyModelReadsBackWithGetkey) {
  Start(QStringLiteral("Cassum C7-W"), 1);
  ASSERT_EQ(WriteEapServerSettings(testenv::ContextServiceEnv(), kEapTls, {"", "", "dev@corp"}), EapWrite::Written);
  sim->Log().Clear();
  const std::optional<EapServerSettings> key = ReadEapServerSettings(testenv::ContextServiceEnv(), kEapTls);
  ASSERT_TRUE(key);
  // The write padded these 8 characters to 32 bytes, so equality also shows that the padding zeros
  // are stripped on reading.
  EXPECT_EQ(key->identity, QStringLiteral("dev@corp"));
  EXPECT_EQ(TakeFrames(), QStringList{"getkey 0x00A1/32"});
}

}  // namespace
