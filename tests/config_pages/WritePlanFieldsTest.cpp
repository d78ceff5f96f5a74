// What the write plan and the key reads learned beyond numbers: 32-byte text
// fields, 4- and 6-byte buffers, passwords by the text protocol, and numbers
// that accept a shorter reply. Golden frames against a key-protocol printer.
#include "ConfigWorld.h"
#include "config_pages/ParamIo.h"
#include "config_pages/PageTexts.h"
#include "core/DebugLog.h"
#include "printer_io/TextCommands.h"

namespace {

class WritePlanFields : public ConfigWorld {
 protected:
  void SetUp() override {
    Start(QStringLiteral("Pexa P6"));
    ASSERT_TRUE(printer::OpenCurrentPort());
    TakeFrames();
  }
  QStringList Send(const config::WritePlan& plan) {
    EXPECT_EQ(plan.Refusals(), QStringList());
    EXPECT_EQ(config::SendPlan(plan), QStringList());
    return Describe(TakeFrames());
  }
};

TEST_F(WritePlanFields, ATextFieldIsZeroPaddedToItsSize) {
  config::WritePlan plan;
  plan.SetKeyText(0x0068, QStringLiteral("Lab-7"), QStringLiteral("name"), 1);
  const QString padded = QStringLiteral("4C61622D37") + QString(54, u'0');
  EXPECT_EQ(Send(plan), QStringList({QStringLiteral("setkey 0x0068/32=%1 z1").arg(padded)}));
  EXPECT_EQ(config::GetKeyText(0x0068, 1), QStringLiteral("Lab-7"));
}

TEST_F(WritePlanFields, ATextLongerThanItsFieldIsRefusedNotCut) {
  config::WritePlan plan;
  plan.SetKeyText(0x0068, QString(33, u'a'), QStringLiteral("name"), 1);
  plan.SetKeyText(0x0069, QString(32, u'b'), QStringLiteral("pin"), 1);
  EXPECT_EQ(plan.Refusals(), QStringList({QStringLiteral("name: ") + config::TextTooLongText(32)}));
  EXPECT_EQ(plan.Ops().size(), 1);
}

// The ANSI code page (Windows-1252 here) holds neither Chinese nor the
// Polish "ś": sent, they would arrive as '?'.
TEST_F(WritePlanFields, ATextTheCodePageCannotHoldIsRefusedNotSentAsQuestionMarks) {
  config::WritePlan plan;
  plan.SetKeyText(0x0068, QStringLiteral("仓库"), QStringLiteral("name"), 1);
  plan.SetValKeepCase("\"bt_name\"", QStringLiteral("Wieś"), QStringLiteral("bt"));
  plan.SetVal("\"wlan_ssid\"", QStringLiteral("Café"), QStringLiteral("ssid"));  // é is in the page
  EXPECT_EQ(plan.Refusals(), QStringList({QStringLiteral("name: ") + config::TextNotInCodePageText(),
                                          QStringLiteral("bt: ") + config::TextNotInCodePageText()}));
  ASSERT_EQ(plan.Ops().size(), 1);
  EXPECT_EQ(plan.Ops().front().label, QStringLiteral("ssid"));
}

// A text as a reader gives it (a character per byte: here the UTF-8 bytes of
// "Wieś") goes back as those bytes, zero-padded in a key's field.
TEST_F(WritePlanFields, ATextAsReadGoesBackAsTheSameBytes) {
  const QString raw = QString::fromLatin1("Wie\xC5\x9B");
  config::WritePlan plan;
  plan.SetKeyTextAsRead(0x0068, raw, QStringLiteral("name"), 1);
  const QString padded = QStringLiteral("576965C59B") + QString(54, u'0');
  EXPECT_EQ(Send(plan), QStringList({QStringLiteral("setkey 0x0068/32=%1 z1").arg(padded)}));
  EXPECT_EQ(config::GetKeyText(0x0068, 1), raw);
  config::WritePlan tooLong;
  tooLong.SetKeyTextAsRead(0x0068, QString(33, u'a'), QStringLiteral("name"), 1);
  EXPECT_EQ(tooLong.Refusals(), QStringList({QStringLiteral("name: ") + config::TextTooLongText(32)}));
}

TEST_F(WritePlanFields, BuffersGoAsTheyAre) {
  config::WritePlan plan;
  plan.SetKeyBytes(0x0065, QByteArray::fromHex("1401A8C0"), QStringLiteral("ip"), 1);
  plan.SetKeyBytes(0x0071, QByteArray::fromHex("001A2B3C4DEF"), QStringLiteral("mac"), 0);
  EXPECT_EQ(Send(plan), QStringList({"setkey 0x0065/4=1401A8C0 z1", "setkey 0x0071/6=001A2B3C4DEF z0"}));
  EXPECT_EQ(config::GetKeyBytes(0x0065, 4, 1), QByteArray::fromHex("1401A8C0"));
  EXPECT_EQ(config::GetKeyBytes(0x0071, 6, 1), QByteArray::fromHex("001A2B3C4DEF"));
}

struct ShortReply {
  const char* name;
  int size;
  int replyBytes;
  int minBytes;
  bool read;
};

class ShortKeyReplies : public WritePlanFields, public ::testing::WithParamInterface<ShortReply> {};

TEST_P(ShortKeyReplies, ANumberNeedsItsFewestBytes) {
  const ShortReply& c = GetParam();
  sim->Printer().SetKey(0x006C, QByteArray::fromHex("80250000"));
  sim::Faults faults;
  faults.shortKeyReplyBytes = c.replyBytes;
  sim->Printer().SetFaults(faults);
  const auto value = config::GetKeyNumber(0x006C, c.size, 1, false, c.minBytes);
  EXPECT_EQ(value.has_value(), c.read);
  if (value) {
    EXPECT_EQ(*value, 9600);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortKeyReplies,
                         ::testing::Values(ShortReply{"WholeValue", 4, 4, 0, true},
                                           ShortReply{"TwoBytesWhereTwoDo", 4, 2, 2, true},
                                           ShortReply{"TwoBytesWhereAllAreNeeded", 4, 2, 0, false},
                                           ShortReply{"OneByteIsNeverEnough", 4, 1, 2, false},
                                           ShortReply{"NoReply", 4, 0, 2, false},
                                           ShortReply{"WordOfOneByte", 2, 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WritePlanFields, AShortTextFieldIsAFailedRead) {
  sim::Faults faults;
  faults.shortKeyReplyBytes = 31;
  sim->Printer().SetFaults(faults);
  EXPECT_EQ(config::GetKeyText(0x0068, 1), std::nullopt);
}

// A password the command line cannot carry is refused before anything is
// built, so neither the reason nor the debug log holds it.
TEST_F(WritePlanFields, AnUnsendablePasswordNeverReachesTheLog) {
  core::Switches().debugModeDecided = true;
  core::Switches().debugModeChoice = true;
  const QString secret = QStringLiteral("pa\"ss9word");
  config::WritePlan plan;
  plan.SetValSecret(printer::CmdName_wlan_key, secret, QStringLiteral("Password"));
  EXPECT_EQ(plan.Refusals(), QStringList({QStringLiteral("Password: ") + config::UnsendableTextText()}));
  EXPECT_TRUE(plan.Ops().isEmpty());
  config::SendPlan(plan);
  const QByteArray log = testenv::TestEnv::ReadFile(core::DebugLogFile());
  EXPECT_FALSE(log.contains("ss9word"));
  EXPECT_FALSE(log.toLower().contains(QByteArray("ss9word").toHex(' ')));
  EXPECT_FALSE(plan.Refusals().join(u' ').contains(QStringLiteral("ss9word")));
}

TEST_F(WritePlanFields, ASendablePasswordKeepsItsCase) {
  config::WritePlan plan;
  plan.SetValSecret(printer::CmdName_wlan_key, QStringLiteral("Pass Word9"), QStringLiteral("Password"));
  // A key-protocol printer takes no setval, but the line goes out as written.
  EXPECT_EQ(Send(plan), QStringList({"setval wlan_key Pass Word9"}));
}

// Every setval text, typed or as read, must fit inside its double quotes: one
// that would end the value early or start a second line is refused with its
// reason before anything goes out, not dropped at the send after the rest.
TEST_F(WritePlanFields, ATextTheQuotedValueCannotCarryIsRefusedBeforeAnythingIsSent) {
  using Adder = void (config::WritePlan::*)(const QByteArray&, const QString&, const QString&);
  const std::pair<const char*, Adder> adders[] = {{"lower", &config::WritePlan::SetVal},
                                                  {"kept", &config::WritePlan::SetValKeepCase},
                                                  {"asRead", &config::WritePlan::SetValAsRead}};
  const QString breakers[] = {QStringLiteral("Shelf \"B\""), QStringLiteral("a\r\n\x1B\x1C& V1 do \"reset_printer\""),
                              QStringLiteral("cut\nhere"), QString::fromLatin1("nul\0tail", 8)};
  for (const auto& [name, add] : adders) {
    for (const QString& text : breakers) {
      config::WritePlan plan;
      (plan.*add)(printer::CmdName_bt_name, text, QStringLiteral("Name"));
      EXPECT_EQ(plan.Refusals(), QStringList({QStringLiteral("Name: ") + config::UnsendableTextText()})) << name;
      EXPECT_TRUE(plan.Ops().isEmpty()) << name;
    }
  }
  config::WritePlan plain;
  plain.SetValKeepCase(printer::CmdName_bt_name, QStringLiteral("Shelf 'B', 2; 50%"), QStringLiteral("Name"));
  EXPECT_EQ(Send(plain), QStringList({"setval bt_name Shelf 'B', 2; 50%"}));
}

}  // namespace
