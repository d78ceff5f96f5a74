/*
 * Checks the lists for serial, Bluetooth, network and Wi-Fi settings, and which interface switches
 * are offered at all. Builders are called through function pointers with a World that sets mode,
 * model lists, language and edition, and their lines are compared in full. Further suites compare
 * the item accessors with the built lines, since both must give the same token and caption, and
 * look up replies written in another case.
 */
#include <gtest/gtest.h>

#include "ListWorld.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/ValueItems.h"

namespace {

using namespace valuelists;
using listworld::PrintTo;
using listworld::Context;
using listworld::World;

// Each case sets all the inputs, even those its builder is not expected to react to; that shows,
// for example, that the Wi-Fi DHCP list ignores the language and edition that change the DHCP
// list.
struct InterfaceCase {
  const char* name;
  // The builder is part of the case, so adding a list needs a new row and no new test body.
  void (*build)(const ValueListContext&, ValueList*);
  int mode;
  QStringList lists;
  QString lang;
  QString edition;
  QStringList lines;
};

class InterfaceListTest : public ::testing::TestWithParam<InterfaceCase> {};

// Whole lists are compared, so a swapped pair of lines fails as well as a wrong token.
TEST_P(InterfaceListTest, Lines) {
  const InterfaceCase& c = GetParam();
  World w;
  w.mode = c.mode;
  w.lists = c.lists;
  w.lang = c.lang;
  w.edition = c.edition;
  ValueList list;
  c.build(Context(w), &list);
  EXPECT_EQ(list, c.lines);
}

const QString kEn = "1033", kPt = "1046", kBase = "Norvo_Base", kQuorra = "Norvo_Quorra";
// Both constants have the same captions in the same order and differ only in the tokens, 1 and 0
// against on and off.
const QStringList kOpen3Key{"1=F:Lang_Word_Open3", "0=F:Lang_Word_Close3"};
const QStringList kOpen3Text{"on=F:Lang_Word_Open3", "off=F:Lang_Word_Close3"};

// The rule for numbers differs from list to list. The network switch uses them in mode 0 when the
// model is in a key protocol list, while the EAP list uses them only in mode 1 and otherwise keeps
// off, tls and peap. AcrossNet has numbers even in mode 2. Simple pairing gives 0 to open and 1 to
// close, the reverse of the Bluetooth switch. The DHCP captions change only when Portuguese and
// Norvo_Quorra come together.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterfaceListTest,
    ::testing::Values(
        InterfaceCase{"Parity", BuildParityList, 2, {}, kEn, kBase,
                      {"0=F:cbbParityItem1", "1=F:cbbParityItem2", "2=F:cbbParityItem3"}},
        InterfaceCase{"StopBits", BuildStopBitsList, 1, {}, kEn, kBase, {"1=1", "2=2"}},
        InterfaceCase{"FlowControlWithNone", BuildFlowControlList, 2, {"FlowControlNoneModels"}, kEn, kBase,
                      {"0=NONE", "4=RTS/CTS", "1=XON/XOFF"}},
        InterfaceCase{"FlowControlText", BuildFlowControlList, 2, {}, kEn, kBase, {"4=RTS/CTS", "1=XON/XOFF"}},
        InterfaceCase{"FlowControlKey", BuildFlowControlList, 1, {}, kEn, kBase, {"4=RTS/CTS", "1=XON/XOFF"}},
        InterfaceCase{"BtSwitchKey", BuildBtSwitchList, 1, {}, kEn, kBase,
                      {"1=S:Lang_Word_Open2", "0=S:Lang_Word_Close2"}},
        InterfaceCase{"BtSwitchText", BuildBtSwitchList, 2, {}, kEn, kBase,
                      {"on=S:Lang_Word_Open2", "off=S:Lang_Word_Close2"}},
        InterfaceCase{"BtSimplePairingOpenFirstAsZero", BuildBtSimplePairingList, 2, {}, kEn, kBase,
                      {"0=S:Lang_Word_Open2", "1=S:Lang_Word_Close2"}},
        InterfaceCase{"DhcpText", BuildDhcpList, 2, {}, kPt, kBase, kOpen3Text},
        InterfaceCase{"DhcpKey", BuildDhcpList, 1, {}, kEn, kQuorra, kOpen3Key},
        InterfaceCase{"DhcpPortugueseEdition", BuildDhcpList, 1, {}, kPt, kQuorra, {"1=Dinâmico", "0=Estático"}},
        InterfaceCase{"NetSwitchKey", BuildNetSwitchList, 0, {"KeyProtocolModelsB"}, kEn, kBase, kOpen3Key},
        InterfaceCase{"NetSwitchText", BuildNetSwitchList, 2, {}, kEn, kBase, kOpen3Text},
        InterfaceCase{"WifiModeKey", BuildWifiModeList, 1, {}, kEn, kBase,
                      {"1=S:cmbWorkMode1", "2=S:cmbWorkMode2"}},
        InterfaceCase{"WifiModeText", BuildWifiModeList, 2, {}, kEn, kBase,
                      {"AP=S:cmbWorkMode1", "STA=S:cmbWorkMode2"}},
        InterfaceCase{"WlanSwitchKey", BuildWlanSwitchList, 1, {}, kEn, kBase, kOpen3Key},
        InterfaceCase{"WlanSwitchText", BuildWlanSwitchList, 2, {}, kEn, kBase, kOpen3Text},
        InterfaceCase{"WifiDhcpKey", BuildWifiDhcpList, 1, {}, kPt, kQuorra, kOpen3Key},
        InterfaceCase{"WifiDhcpText", BuildWifiDhcpList, 2, {}, kEn, kBase, kOpen3Text},
        InterfaceCase{"EapModeKeyProtocol", BuildWifiEapModeList, 1, {}, kEn, kBase,
                      {"0=Personal", "1=EAP-TLS", "2=EAP-PEAP"}},
        InterfaceCase{"EapModeWordsForKeyListModel", BuildWifiEapModeList, 2, {"KeyProtocolModelsA"}, kEn, kBase,
                      {"off=Personal", "tls=EAP-TLS", "peap=EAP-PEAP"}},
        InterfaceCase{"EapModeWordsBeforeProtocol", BuildWifiEapModeList, 0, {}, kEn, kBase,
                      {"off=Personal", "tls=EAP-TLS", "peap=EAP-PEAP"}},
        InterfaceCase{"PwdNeededKey", BuildWifiPwdNeededList, 1, {}, kEn, kBase,
                      {"1=S:Lang_Word_NeededY", "0=S:Lang_Word_NeededN"}},
        InterfaceCase{"PwdNeededText", BuildWifiPwdNeededList, 2, {}, kEn, kBase,
                      {"YES=S:Lang_Word_NeededY", "NO=S:Lang_Word_NeededN"}},
        InterfaceCase{"AcrossNetNumbersInTextDialect", BuildAcrossNetList, 2, {}, kEn, kBase, kOpen3Key}),
    [](const auto& info) { return std::string(info.param.name); });

// The legacy setting must not count as the key protocol for this list, so the first token stays
// "off" and does not become 0.
TEST(EapModeList, LegacyDialectDoesNotTurnItIntoNumbers) {
  World w;
  w.legacy = 1;
  ValueList list;
  BuildWifiEapModeList(Context(w), &list);
  EXPECT_EQ(list.first(), "off=Personal");
}

// The factory flag decides which of the other inputs are looked at, so the same features and lists
// can give different answers in the two modes.
struct SwitchCase {
  const char* name;
  bool factory;
  QStringList features;
  QStringList lists;
  bool bt, eth, wlan;
};

class SwitchSupportTest : public ::testing::TestWithParam<SwitchCase> {};

// All three queries use one context, so a case also shows that a feature for one interface does
// not switch on another.
TEST_P(SwitchSupportTest, OfferedSwitches) {
  const SwitchCase& c = GetParam();
  World w;
  w.factory = c.factory;
  w.features = c.features;
  w.lists = c.lists;
  const auto ctx = Context(w);
  EXPECT_EQ(IsBtSwitchSupported(ctx), c.bt);
  EXPECT_EQ(IsEthSwitchSupported(ctx), c.eth);
  EXPECT_EQ(IsWlanSwitchSupported(ctx), c.wlan);
}

// Each feature covers one interface, whereas the single list NetSwitchFactoryModels covers both
// Ethernet and WLAN.
const QStringList kAllSwitchFeatures{"FTNNo_Bluetooth_0_Switch_1", "FTNNo_eth_Switch_1", "FTNNo_wlan_Switch_1"};

// Outside factory mode the factory lists and the switch features have no effect, and
// BtSwitchUserModels offers Bluetooth alone. In factory mode that user list is ignored, and either
// a feature or a factory list is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchSupportTest,
    ::testing::Values(
        SwitchCase{"UserModeNothing", false, kAllSwitchFeatures, {"BtSwitchFactoryModels", "NetSwitchFactoryModels"},
                   false, false, false},
        SwitchCase{"UserModeBtList", false, {}, {"BtSwitchUserModels"}, true, false, false},
        SwitchCase{"FactoryFeatures", true, kAllSwitchFeatures, {}, true, true, true},
        SwitchCase{"FactoryLists", true, {}, {"BtSwitchFactoryModels", "NetSwitchFactoryModels"}, true, true, true},
        SwitchCase{"FactoryIgnoresUserList", true, {}, {"BtSwitchUserModels"}, false, false, false},
        SwitchCase{"FactoryEthOnly", true, {"FTNNo_eth_Switch_1"}, {}, false, true, false},
        SwitchCase{"FactoryWlanOnly", true, {"FTNNo_wlan_Switch_1"}, {}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The accessors read the rows the lists are built from, so page code that
// compares a combo's text with an accessor finds the item it looks for.
struct AgreeCase {
  const char* name;
  void (*build)(const ValueListContext&, ValueList*);
  // The two items must be named in the order of the list lines, because the test compares them by
  // position.
  Item first;
  Item second;
};

class AccessorAgreementTest : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(AccessorAgreementTest, AccessorsMatchTheLinesOfTheirList) {
  const AgreeCase& c = GetParam();
  // Two modes and two languages give four worlds per case, so a builder and an accessor that pick
  // their tokens or texts by different rules are caught.
  for (int mode : {1, 2}) {
    for (const QString& lang : {QString("1033"), QString("1046")}) {
      World w;
      w.mode = mode;
      w.lang = lang;
      // This edition is needed to reach the special DHCP captions, which appear only in the run
      // with language 1046.
      w.edition = kQuorra;
      const auto ctx = Context(w);
      ValueList list;
      c.build(ctx, &list);
      // The assertion protects the two index accesses below and ends the whole test at the first
      // list of another size.
      ASSERT_EQ(list.size(), 2);
      // For DHCP in mode 1 with language 1046 the value "1" and the caption "Dinâmico" join to
      // "1=Dinâmico", the exact first line of the list.
      EXPECT_EQ(list[0], ItemValue(ctx, c.first) + "=" + ItemCaption(ctx, c.first)) << mode << lang.toStdString();
      EXPECT_EQ(list[1], ItemValue(ctx, c.second) + "=" + ItemCaption(ctx, c.second)) << mode << lang.toStdString();
    }
  }
}

// Only lists with exactly two lines fit this suite. For simple pairing the open item comes first
// although its token is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessorAgreementTest,
    ::testing::Values(AgreeCase{"NetSwitch", BuildNetSwitchList, Item::NetSwitchOn, Item::NetSwitchOff},
                      AgreeCase{"WlanSwitch", BuildWlanSwitchList, Item::WlanSwitchOn, Item::WlanSwitchOff},
                      AgreeCase{"WifiDhcp", BuildWifiDhcpList, Item::WifiDhcpOn, Item::WifiDhcpOff},
                      AgreeCase{"Dhcp", BuildDhcpList, Item::DhcpOn, Item::DhcpOff},
                      AgreeCase{"WifiMode", BuildWifiModeList, Item::WifiModeAp, Item::WifiModeSta},
                      AgreeCase{"PwdNeeded", BuildWifiPwdNeededList, Item::PwdNeededYes, Item::PwdNeededNo},
                      AgreeCase{"BtSimplePairing", BuildBtSimplePairingList, Item::BtSimplePairingOpen,
                                Item::BtSimplePairingClose}),
    [](const auto& info) { return std::string(info.param.name); });

// The Open2 items have captions of their own to ask for, and these must equal the texts that the
// Bluetooth lists show.
TEST(InterfaceItems, Open2CaptionsAreTheSharedTexts) {
  const auto ctx = Context(World{});
  EXPECT_EQ(ItemCaption(ctx, Item::Open2), "S:Lang_Word_Open2");
  EXPECT_EQ(ItemCaption(ctx, Item::Close2), "S:Lang_Word_Close2");
}

struct ReplyCase {
  const char* name;
  void (*build)(const ValueListContext&, ValueList*);
  QString reply;
  QString caption;
};

class FoldedReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// The same reply is looked up twice, first ignoring case and then respecting it. The variable
// found holds 1 after the first call, so the second call has to set it back to 0 itself when
// nothing matches.
TEST_P(FoldedReplyTest, ReplyInAnyCaseFindsItsLine) {
  ValueList list;
  GetParam().build(Context(World{}), &list);
  int found = 0;
  QString caption;
  ValueToCaption(GetParam().reply, &list, found, 1, caption);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(caption, GetParam().caption);
  ValueToCaption(GetParam().reply, &list, found, 0, caption);
  EXPECT_EQ(found, 0);
}

// The replies differ from the tokens only in case, "Sta" against "STA" for example; a reply
// spelled like its token would be found in the second lookup and fail the test. The default World
// must give word tokens for these rows to work.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldedReplyTest,
    ::testing::Values(ReplyCase{"EthOn", BuildNetSwitchList, "ON", "F:Lang_Word_Open3"},
                      ReplyCase{"WlanOff", BuildWlanSwitchList, "Off", "F:Lang_Word_Close3"},
                      ReplyCase{"WifiModeSta", BuildWifiModeList, "Sta", "S:cmbWorkMode2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
