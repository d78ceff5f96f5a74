// The Ethernet and IPv6 pages against the simulated printer: addresses by text
// and by key in each model group's byte order, DHCP deciding whether they are
// written, the MAC address in factory mode, the TCP port, and the values that
// are refused before anything is sent.
#include "InterfaceWorld.h"
#include "config_pages/EthernetPage.h"
#include "config_pages/LangTexts.h"

namespace {

// Runs the Ethernet page with the environment and lists of the chosen model. These decide the byte
// order, the index that means DHCP off, and which rows exist at all.
class EthernetPage : public InterfaceWorld<config::EthernetPageState, config::EthernetPageEnv> {
 protected:
  void StartModel(const char* model, const QStringList& args = {}) {
    StartPage(QString::fromLatin1(model), &config::EthernetModelEnv, &config::ApplyEthernetModelLists, args);
  }
  bool Read() {
    // The Ethernet read takes a fourth argument for its detail text, so a lambda adapts it to the
    // three that ReadWith passes.
    return ReadWith([this](auto& s, const auto& e, auto& t) { return config::ReadEthernetPage(s, e, t, detail); });
  }
  QStringList Write() { return WriteWith(&config::WriteEthernetPage); }
  void ChooseStatic() {
    state.dhcp.Select(env.dhcpOffIndex);
    // Selecting in code does not run the page's own reaction to a change, so DhcpChanged is called
    // by hand, as when the user picks the entry.
    config::DhcpChanged(state, env);
  }
  // Filled by Read with the longer explanation of a failed row, apart from the short error text in
  // the tally.
  QString detail;
};

TEST_F(EthernetPage, TextModelReadsDottedAddressesAndWritesThemWithDhcpOff) {
  StartModel("Arvel A4-R");
  for (const auto& [key, value] : {std::pair<QByteArray, QByteArray>{"eth_dhcp", "off"}, {"eth_ip", "10.1.2.3"},
                                   {"eth_mask", "255.255.0.0"}, {"eth_gateway", "10.1.0.1"},
                                   {"eth_mac", "00:1A:2B:3C:4D:5E"}})
    Text(key, value);
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(state.dhcp.index, env.dhcpOffIndex);
  EXPECT_EQ(Texts(state.ip), QStringList({"10", "1", "2", "3"}));
  EXPECT_EQ(Texts(state.mask), QStringList({"255", "255", "0", "0"}));
  EXPECT_EQ(Texts(state.mac), QStringList({"00", "1A", "2B", "3C", "4D", "5E"}));
  EXPECT_TRUE(state.ip[0].enabled);
  // The MAC address was read but gives no frame, because its flag has not been made visible. The
  // other rows go back as they were read.
  EXPECT_EQ(Write(), QStringList({"setval eth_dhcp off", "setval eth_ip 10.1.2.3", "setval eth_mask 255.255.0.0",
                                  "setval eth_gateway 10.1.0.1"}));
}

// The hexadecimal strings are the four bytes as the printer's key holds them, already in the
// model's own order.
struct OrderCase {
  const char* name;
  const char* model;
  const char* ipHex;
  const char* maskHex;
};

class BinaryAddresses : public EthernetPage, public ::testing::WithParamInterface<OrderCase> {};

// 192.168.1.20 with mask 255.255.255.0 and gateway 192.168.1.1, in each group's order.
TEST_P(BinaryAddresses, GoInTheModelsByteOrderBothWays) {
  const OrderCase& c = GetParam();
  StartModel(c.model);
  // Zero in this key is DHCP off. The addresses would not be written otherwise, and the frames
  // below count on them.
  Key(0x0064, "00");
  Key(0x0065, c.ipHex);
  Key(0x0066, c.maskHex);
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(Texts(state.ip), QStringList({"192", "168", "1", "20"}));
  EXPECT_EQ(Texts(state.mask), QStringList({"255", "255", "255", "0"}));
  // Only the last octet changes, so the expected bytes can be made from the ones read by swapping
  // a single byte.
  Type(state.ip, {"192", "168", "1", "21"});
  const QStringList frames = Write();
  // At least three, since other rows follow the mask; the test looks at the DHCP, address and mask
  // frames.
  ASSERT_GE(frames.size(), 3);
  EXPECT_EQ(frames[0], QStringLiteral("setkey 0x0064/1=00 z1"));
  QByteArray ip = QByteArray::fromHex(c.ipHex);
  // The byte 20 occurs once in either order, so finding it by value works for both: 1401A8C0
  // becomes 1501A8C0 and C0A80114 becomes C0A80115.
  ip[ip.indexOf(char(20))] = char(21);
  EXPECT_EQ(frames[1], QStringLiteral("setkey 0x0065/4=%1 z1").arg(QString::fromLatin1(ip.toHex().toUpper())));
  EXPECT_EQ(frames[2], QStringLiteral("setkey 0x0066/4=%1 z1").arg(QString::fromLatin1(c.maskHex)));
  EXPECT_EQ(sim->Printer().Key(0x0065), ip);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryAddresses,
                         ::testing::Values(OrderCase{"LastOctetFirst", "Pexa P6", "1401A8C0", "00FFFFFF"},
                                           OrderCase{"FirstOctetFirst", "Pexa P4", "C0A80114", "FFFFFF00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EthernetPage, BinaryModelWritesTheWholePageInItsOrder) {
  // With -Factory the expected frames end in z0, where the tests started without it expect z1.
  StartModel("Pexa P6", {QStringLiteral("-Factory")});
  ASSERT_TRUE(Read()) << tally->ErrorText().toStdString();
  EXPECT_EQ(Texts(state.dns), QStringList({"8", "8", "4", "4"}));
  EXPECT_EQ(state.port.text, QStringLiteral("9100"));
  // The printer starts with DHCP on, so without this the address, mask and gateway would be left
  // out.
  ChooseStatic();
  state.macFlagVisible = true;
  for (config::EditField& e : state.mac) e.enabled = true;
  Type(state.gateway, {"192", "168", "1", "254"});
  state.port.text = QStringLiteral("9101");
  EXPECT_EQ(Write(), QStringList({"setkey 0x0064/1=00 z0", "setkey 0x0065/4=6401A8C0 z0", "setkey 0x0066/4=00FFFFFF z0",
                                  "setkey 0x0067/4=FE01A8C0 z0", "setkey 0x009D/4=04040808 z0",
                                  "setkey 0x0071/6=001A2B3C4D02 z0", "setkey 0x0088/2=8D23 z0"}));
}

TEST_F(EthernetPage, WithDhcpOnTheAddressesAreNotWritten) {
  StartModel("Pexa P6");
  Read();
  EXPECT_NE(state.dhcp.index, env.dhcpOffIndex);
  EXPECT_FALSE(state.ip[0].enabled);
  // DHCP holds back the address, mask and gateway only. The DNS server and the port, 9100 as 8C23,
  // still go out.
  EXPECT_EQ(Write(), QStringList({"setkey 0x0064/1=01 z1", "setkey 0x009D/4=04040808 z1", "setkey 0x0088/2=8C23 z1"}));
}

TEST_F(EthernetPage, TheMacAddressNeedsItsVisibleFlagAndUnlockedEdits) {
  StartModel("Arvel A4-R");
  Read();
  for (config::EditField& e : state.mac) e.enabled = false;  // as the page starts
  state.macFlagVisible = true;
  // The frames are joined so that a frame naming eth_mac in any form would be found. The positive
  // check below compares one whole frame instead.
  EXPECT_FALSE(Write().join(u'|').contains(QStringLiteral("eth_mac")));  // edits still locked
  for (config::EditField& e : state.mac) e.enabled = true;
  Type(state.mac, {"0a", "0B", "0c", "0D", "0e", "0F"});
  // Mixed case typed in the six edits goes out in small letters, joined by colons.
  EXPECT_TRUE(Write().contains(QStringLiteral("setval eth_mac 0a:0b:0c:0d:0e:0f")));
  // An unticked box leaves the row out even when the flag is visible and the edits are unlocked.
  state.flags.ticked.insert(QStringLiteral("chkRwFlag_EthMacAddr"), false);
  EXPECT_FALSE(Write().join(u'|').contains(QStringLiteral("eth_mac")));
}

struct RefusedValue {
  const char* name;
  const char* model;
  // Indexes both the quartets and the labels arrays in the test, so the two must keep the same
  // order.
  int quartet;  // 0 address, 1 mask, 2 gateway, 3 DNS
  QStringList octets;
};

class RefusedOctetRows : public EthernetPage, public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(RefusedOctetRows, StopTheWriteBeforeAnythingIsSent) {
  const RefusedValue& c = GetParam();
  StartModel(c.model);
  Read();
  // Address, mask and gateway are written only with DHCP off, so the bad octet has to be typed
  // into a page set to static.
  ChooseStatic();
  config::Quartet* quartets[] = {&state.ip, &state.mask, &state.gateway, &state.dns};
  Type(*quartets[c.quartet], c.octets);
  const QStringList refusals = RefusalsOf(&config::WriteEthernetPage);
  // One refusal, starting with the label of the row typed wrongly, shows that the other rows were
  // accepted.
  ASSERT_EQ(refusals.size(), 1);
  const char* labels[] = {"lblIP", "lblSub", "lblGate", "lblDNS"};
  EXPECT_TRUE(refusals.front().startsWith(QString::fromLatin1(labels[c.quartet]))) << refusals.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOctetRows,
    ::testing::Values(RefusedValue{"KeyAddressAbove255", "Pexa P6", 0, {"192", "168", "1", "300"}},
                      RefusedValue{"KeyMaskLetters", "Pexa P6", 1, {"255", "25x", "255", "0"}},
                      RefusedValue{"TextGatewayAbove255", "Arvel A4-R", 2, {"10", "0", "0", "256"}},
                      RefusedValue{"TextAddressLetters", "Arvel A4-R", 0, {"ten", "0", "0", "1"}},
                      RefusedValue{"DnsAbove255", "Pexa P6", 3, {"8", "8", "8", "888"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EthernetPage, ABlankOctetLeavesItsRowOut) {
  StartModel("Arvel A4-R");
  Read();
  ChooseStatic();
  // A blank octet is neither a refusal nor a zero: the address row alone is skipped and the mask
  // still goes out.
  Type(state.ip, {"10", " ", "0", "1"});
  const QStringList frames = Write();
  EXPECT_FALSE(frames.join(u'|').contains(QStringLiteral("eth_ip")));
  EXPECT_TRUE(frames.join(u'|').contains(QStringLiteral("eth_mask")));
}

// Three outcomes are told apart: a frame, no frame without complaint, and a refusal. The frame is
// not looked at when refused is true.
struct PortCase {
  const char* name;
  const char* typed;
  const char* frame;  // nullptr: nothing for the port
  bool refused;
};

class TcpPort : public EthernetPage, public ::testing::WithParamInterface<PortCase> {};

// An emptied port edit becomes "0" when the user leaves it: that is no port to write.
TEST_P(TcpPort, IsWrittenOnlyAsAPortNumber) {
  const PortCase& c = GetParam();
  StartModel("Pexa P6");
  Read();
  state.port.text = QString::fromLatin1(c.typed);
  if (c.refused) {
    EXPECT_EQ(RefusalsOf(&config::WriteEthernetPage).size(), 1);
    return;
  }
  const QStringList frames = Write();
  // The write sends other rows too, so the frames are narrowed to the port's key before comparing.
  const QStringList ports = frames.filter(QStringLiteral("0x0088"));
  EXPECT_EQ(ports, c.frame == nullptr ? QStringList() : QStringList({QString::fromLatin1(c.frame)}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TcpPort,
                         ::testing::Values(PortCase{"Typed", "515", "setkey 0x0088/2=0302 z1", false},
                                           PortCase{"Empty", "", nullptr, false},
                                           PortCase{"ZeroFromAnEmptiedEdit", "0", nullptr, false},
                                           PortCase{"AboveRange", "70000", nullptr, true},
                                           PortCase{"Letters", "91a0", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EthernetPage, AnEmptyTextAddressReplyIsADetailAndAFailureOutsideDebugMode) {
  StartModel("Arvel A4-R");
  sim::Faults faults;
  faults.silentTextKeys = {"eth_ip"};
  sim->Printer().SetFaults(faults);
  // Typed before the read to show that an unanswered address keeps its edits. A reply that arrives
  // in the wrong shape empties them, as a later test shows.
  Type(state.ip, {"1", "2", "3", "4"});
  EXPECT_FALSE(Read());
  EXPECT_EQ(tally->ErrorText(), core::CaptionAndText(QStringLiteral("lblIP"), core::Language().errReadData) + "\r\n");
  EXPECT_EQ(detail, QStringLiteral("\r\nIP address: the printer sent an empty reply."));
  EXPECT_EQ(Texts(state.ip), QStringList({"1", "2", "3", "4"}));
  EXPECT_TRUE(dialogs.Messages().empty());  // the detail box is for debug mode
}

// DNS server and TCP port have no read/write box: whatever they show goes out
// with the next Set, so an unanswered read must not leave an earlier printer's.
struct SilentKeyCase {
  const char* name;
  std::uint16_t key;
};

// The first read fills the edits, the second finds the key silent. If the old value stayed, the
// write would send it and the key would show up in a frame.
class UnansweredNumber : public EthernetPage, public ::testing::WithParamInterface<SilentKeyCase> {};

TEST_P(UnansweredNumber, EmptiesItsEditSoTheSetSendsNothingForIt) {
  const SilentKeyCase& c = GetParam();
  StartModel("Pexa P6");
  ASSERT_TRUE(Read());  // an earlier printer's values
  sim::Faults faults;
  faults.silentKeyNumbers = {c.key};
  sim->Printer().SetFaults(faults);
  Read();
  // Builds the number as the frames show it, such as 0x009D. The capitals are applied to the
  // digits alone, so the x stays small.
  const QString key = QStringLiteral("0x") + QString::number(c.key, 16).rightJustified(4, u'0').toUpper();
  EXPECT_FALSE(Write().join(u'|').contains(key));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnansweredNumber,
                         ::testing::Values(SilentKeyCase{"DnsServer", 0x009D}, SilentKeyCase{"TcpPort", 0x0088}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EthernetPage, AReplyOfNoAddressShapeEmptiesTheEdits) {
  StartModel("Arvel A4-R");
  // Three parts instead of four: the printer did answer, but no octets can be taken from it, so
  // the typed address must go.
  Text("eth_ip", "0.0.0");
  Type(state.ip, {"1", "2", "3", "4"});
  Read();
  EXPECT_EQ(Texts(state.ip), QStringList({"", "", "", ""}));
}

// Address and mask are the same valid values in all the cases; the gateway, the DHCP choice and
// the model decide the result.
struct StaticCase {
  const char* name;
  const char* model;
  QStringList gateway;
  bool dhcpOff;
  bool refused;
};

class StaticAddressCheck : public EthernetPage, public ::testing::WithParamInterface<StaticCase> {};

TEST_P(StaticAddressCheck, RefusesAnAllZeroQuartet) {
  const StaticCase& c = GetParam();
  StartModel(c.model);
  Type(state.ip, {"192", "168", "1", "20"});
  Type(state.mask, {"255", "255", "255", "0"});
  Type(state.gateway, c.gateway);
  // When this is skipped DHCP stays as the page starts, and the check then accepts even a gateway
  // of 0.0.0.0.
  if (c.dhcpOff) ChooseStatic();
  const QString reason = config::CheckEthStaticAddress(state, env);
  if (!c.refused) {
    EXPECT_EQ(reason, QString());
    return;
  }
  // The text names address, mask and gateway together, so it does not tell which of them was all
  // zero.
  EXPECT_EQ(reason, QStringLiteral("Ip/Mask/Gateway/ ") + config::LangText(QStringLiteral("_Err_InvailedNetValue")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticAddressCheck,
    ::testing::Values(StaticCase{"ZeroGateway", "Pexa P6", {"0", "0", "0", "0"}, true, true},
                      StaticCase{"ValidGateway", "Pexa P6", {"192", "168", "1", "1"}, true, false},
                      StaticCase{"DhcpOn", "Pexa P6", {"0", "0", "0", "0"}, false, false},
                      StaticCase{"ModelWithoutTheCheck", "Pexa P4", {"0", "0", "0", "0"}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EthernetPage, TheStaticCheckNamesAnOctetThatIsNoNumber) {
  StartModel("Pexa P6");
  Type(state.ip, {"192", "168", "1", "20"});
  // An octet that is no number gives a message quoting its text, instead of the one for an
  // all-zero quartet.
  Type(state.mask, {"255", "x5", "255", "0"});
  Type(state.gateway, {"192", "168", "1", "1"});
  ChooseStatic();
  EXPECT_EQ(config::CheckEthStaticAddress(state, env), NotWholeNumberText(QStringLiteral("x5")));
}

TEST_F(EthernetPage, AModelWithoutEthernetReadsAndWritesNothing) {
  StartModel("Pexa P2");
  TakeFrames();
  EXPECT_TRUE(Read());
  // The rows are not even counted here, unlike a second-list model on the ZPL page, which still
  // counts its four.
  EXPECT_EQ(tally->Count(), 0);
  EXPECT_EQ(Write(), QStringList());
}

// The IPv6 page needs no lists from the model, so it starts with a default environment and no
// function to apply lists.
class Ipv6Page : public InterfaceWorld<config::Ipv6PageState, config::Ipv6PageEnv> {
 protected:
  static config::Ipv6PageEnv NoLists() { return {}; }
  void StartModel(const char* model) { StartPage(QString::fromLatin1(model), &NoLists, nullptr); }
};

TEST_F(Ipv6Page, TextModelReadsAndWritesTheThreeRows) {
  StartModel("Morvik MV-8");
  // The rows are read and written in protocol mode 2; in mode one the page empties its edits and
  // sends nothing, so this comes before the read.
  printer::CurrentSession().SetProtocolMode(2);
  Text("eth_ip_v6", "FE80::2");
  Text("eth_subnet_length_v6", "48");
  ReadWith(&config::ReadIpv6Page);
  EXPECT_EQ(tally->Count(), 3);
  EXPECT_EQ(state.address.text, QStringLiteral("FE80::2"));
  // Unticking this box leaves out the gateway row, so two of the three rows counted by the read
  // are written.
  state.flags.ticked.insert(QStringLiteral("CheckBox9"), false);
  EXPECT_EQ(WriteWith(&config::WriteIpv6Page),
            QStringList({"setval eth_ip_v6 fe80::2", "setval eth_subnet_length_v6 48"}));
}

struct Ipv6Typed {
  const char* name;
  const char* address;
  const char* prefix;
  const char* refusedLabel;  // nullptr: every row goes out
};

class Ipv6Values : public Ipv6Page, public ::testing::WithParamInterface<Ipv6Typed> {};

TEST_P(Ipv6Values, OfAnotherFormStopTheWriteBeforeAnythingIsSent) {
  const Ipv6Typed& c = GetParam();
  StartModel("Morvik MV-8");
  printer::CurrentSession().SetProtocolMode(2);
  ReadWith(&config::ReadIpv6Page);
  state.address.text = QString::fromLatin1(c.address);
  state.prefixLength.text = QString::fromLatin1(c.prefix);
  // Always a valid gateway, so a single refusal can come only from the address or the prefix
  // length under test.
  state.gateway.text = QStringLiteral("fe80::1");
  const QStringList refusals = RefusalsOf(&config::WriteIpv6Page);
  if (c.refusedLabel == nullptr) {
    EXPECT_EQ(refusals, QStringList());
    EXPECT_EQ(WriteWith(&config::WriteIpv6Page),
              QStringList({"setval eth_ip_v6 2001:db8::5", "setval eth_subnet_length_v6 56",
                           "setval eth_gateway_v6 fe80::1"}));
    return;
  }
  ASSERT_EQ(refusals.size(), 1);
  EXPECT_TRUE(refusals.front().startsWith(QString::fromLatin1(c.refusedLabel))) << refusals.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Ipv6Values,
                         ::testing::Values(Ipv6Typed{"Valid", "2001:DB8::5", " 56", nullptr},
                                           Ipv6Typed{"AddressWithTwoGaps", "fe80::1::2", "64", "lblIPv6"},
                                           Ipv6Typed{"AddressWithPrefix", "fe80::2/64", "64", "lblIPv6"},
                                           Ipv6Typed{"PrefixAbove128", "fe80::2", "129", "lbV6SubnetLen"},
                                           Ipv6Typed{"PrefixLetters", "fe80::2", "6a", "lbV6SubnetLen"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value left as the printer sent it goes back as it came, whatever its form.
TEST_F(Ipv6Page, AnAddressLeftAsReadIsNotJudged) {
  StartModel("Morvik MV-8");
  printer::CurrentSession().SetProtocolMode(2);
  Text("eth_ip_v6", "fe80::1%eth0");
  // The read has to come first: it puts the printer's text in the edit, and that unchanged text is
  // what escapes the check.
  ReadWith(&config::ReadIpv6Page);
  EXPECT_EQ(RefusalsOf(&config::WriteIpv6Page), QStringList());
}

TEST_F(Ipv6Page, InProtocolModeOneTheEditsAreEmptiedAndNothingIsWritten) {
  StartModel("Morvik MV-8");
  state.address.text = QStringLiteral("fe80::9");
  ReadWith(&config::ReadIpv6Page);
  EXPECT_EQ(state.address.text, QString());
  // The read has just emptied the edit, so it is filled again; otherwise the empty write could be
  // put down to a blank address.
  state.address.text = QStringLiteral("fe80::9");
  EXPECT_EQ(WriteWith(&config::WriteIpv6Page), QStringList());
}

}  // namespace
