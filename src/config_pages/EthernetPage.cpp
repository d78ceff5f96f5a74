// The Ethernet and IPv6 pages' readers and writers. The three IPv4 values go
// by key when their rule holds, in the byte order of their model list, and by
// text as dotted octets; an octet that is no number from 0 to 255 stops the
// write before anything is sent, as does a typed IPv6 address or prefix length
// of another form.
#include "config_pages/EthernetPage.h"

#include "config_pages/AddressCodec.h"
#include "config_pages/CommonRows.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ListFields.h"
#include "config_pages/PageTexts.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadAllFlow.h"
#include "config_pages/ReadProgress.h"
#include "core/TextEdits.h"
#include "core/ValueKeywords.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/ValueItems.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

constexpr int kPortMax = 65535;

// Reading and writing ask the same predicate, so a value goes back by the way it came. Change the
// rule here, not in one of the two directions.
bool IpByKey(const PageEnv& env) { return env.ModeOne() || env.Interfaces().ethIpByKey || env.InGroupB(); }
// The legacy dialect counts for mask and gateway only: with nothing else set, the address goes by
// text while these two go by key.
bool MaskByKey(const PageEnv& env) {
  return env.ModeOne() || env.Interfaces().ethMaskGatewayByKey || env.InGroupB() || env.legacyDialect;
}
// ethPort is enough alone, while mode one counts only for a model that has the common page.
bool PortByKey(const PageEnv& env) {
  return (env.ModeOne() && !env.Pages().noCommonPage) || env.Interfaces().ethPort;
}
bool DnsByKey(const PageEnv& env) { return env.Interfaces().ethDns && env.ModeOne(); }
OctetOrder OrderOf(bool forward) { return forward ? OctetOrder::FirstOctetFirst : OctetOrder::LastOctetFirst; }
// The order follows the model fact alone, not the whole of IpByKey: a printer that goes by key
// only through mode one or group B gets the last octet first.
OctetOrder EthernetIpOrder(const PageEnv& env) { return OrderOf(env.Interfaces().ethIpByKey); }
OctetOrder EthernetMaskOrder(const PageEnv& env) { return OrderOf(env.Interfaces().ethMaskGatewayByKey); }

// One row describes an IPv4 value for the reader, the writer and the static address check. The
// member pointer selects the four edits, so the same code serves all three values.
struct AddressRow {
  const char* label;
  const char* flag;
  QByteArray textKey;
  std::uint16_t key;
  const char* nameKey;  // the parameter's name in the empty-reply notice
  bool (*byKey)(const PageEnv& env);
  OctetOrder (*order)(const PageEnv& env);
  Quartet EthernetPageState::*field;
};

// The order is fixed: ReadEthernetPage takes the rows by index, address first, then mask, then
// gateway.
const AddressRow kAddressRows[] = {
    {"lblIP", "chkRwFlag_EthIp", printer::CmdName_eth_ip, printer::KeyNo_eth_ip, "Lang_All_00210127_11", IpByKey,
     EthernetIpOrder, &EthernetPageState::ip},
    {"lblSub", "chkRwFlag_EthSubNetmask", printer::CmdName_eth_mask, printer::KeyNo_eth_mask, "Lang_All_00210127_12",
     MaskByKey, EthernetMaskOrder, &EthernetPageState::mask},
    {"lblGate", "chkRwFlag_EthGateway", printer::CmdName_eth_gateway, printer::KeyNo_eth_gateway,
     "Lang_All_00210127_13", MaskByKey, EthernetMaskOrder, &EthernetPageState::gateway},
};

QStringList Texts(const Quartet& edits) {
  QStringList texts;
  for (const EditField& e : edits) texts << e.text;
  return texts;
}

// One blank octet is enough. The writers then leave the whole value out instead of refusing it.
bool AnyBlank(const QStringList& texts) {
  for (const QString& t : texts)
    if (t.trimmed().isEmpty()) return true;
  return false;
}

// Missing octets show as empty, because value(i) past the end of a list gives an empty string.
void ShowOctets(Quartet& edits, const QStringList& octets) {
  for (int i = 0; i < kAddressOctets; ++i) edits[i].ShowRead(octets.value(i), octets.value(i));
}

// The leading line break lets several notices be strung together in one detail text.
QString EmptyReplyNotice(const char* nameKey) {
  return QStringLiteral("\r\n") + core::ReplaceFirst(LangText(QStringLiteral("Lang_All_00010011_11")),
                                                       QStringLiteral("{0}"), LangText(QString::fromLatin1(nameKey)));
}

// The slot is counted before the question, so a failed one still counts. A failure returns early
// and leaves the four edits as they were. By key it is always tallied; by text it adds a notice to
// the detail and is tallied only outside debug mode.
void ReadAddress(EthernetPageState& s, const AddressRow& row, const EthernetPageEnv& env, PageTally& tally,
                 QString& detail) {
  tally.Count();
  QString text;
  if (row.byKey(env)) {
    const auto bytes = GetKeyBytes(row.key, kAddressOctets, env.Zone());
    if (!bytes) {
      tally.Fail(row.label);
      return;
    }
    text = AddressFromBytes(*bytes, row.order(env));
  } else {
    const auto reply = ReadText(row.textKey);
    if (!reply) {
      detail += EmptyReplyNotice(row.nameKey);
      if (!env.debugMode) tally.Fail(row.label);
      return;
    }
    text = *reply;
  }
  // A reply that cannot be split into octets empties the four edits, without counting as a
  // failure.
  ShowOctets(s.*row.field, SplitAddress(text).value_or(QStringList(kAddressOctets, QString())));
}

void ReadEthernetSwitch(EthernetPageState& s, const EthernetPageEnv& env, PageTally& tally) {
  // Outside factory mode, or without the model's fact, the switch is not even counted, unlike the
  // DNS server and the port, which count first and check afterwards.
  if (!env.factoryMode || !env.Interfaces().ethSwitchFactory) return;
  tally.Count();
  const auto value = ReadDeviceChoice(DeviceChoice::EthSwitch, env);
  if (!value || value->isEmpty()) tally.Fail("lblNetSwitch");
  else ShowListValue(s.netSwitch, *value, env.switchList, true);
}

void ReadDhcp(EthernetPageState& s, const EthernetPageEnv& env, PageTally& tally) {
  tally.Count();
  const auto value = ReadKeyOrText(env.KeyRule(), printer::KeyNo_eth_dhcp, 1, printer::CmdName_eth_dhcp, env.Zone());
  if (!value) {
    tally.Fail("lblDHCP");
    return;
  }
  ShowListValue(s.dhcp, *value, env.dhcpList);
  // Has to follow ShowListValue, since it enables or disables the address edits by the item just
  // selected.
  DhcpChanged(s, env);
}

// The DNS server and the TCP port have no read/write box and go out with every
// Set: one the printer did not answer is emptied, so no earlier printer's is sent.
void ReadDns(EthernetPageState& s, const PageEnv& env, PageTally& tally) {
  // Counted even for a printer that is not asked, so the slot total does not depend on DnsByKey.
  tally.Count();
  if (!DnsByKey(env)) return;
  const auto bytes = GetKeyBytes(printer::KeyNo_eth_dns, kAddressOctets, env.Zone());
  // No answer empties the four edits but tallies no failure. The empty octets also make Dns()
  // leave the server out of the next write.
  ShowOctets(s.dns, bytes ? AddressFromBytes(*bytes, OctetOrder::LastOctetFirst).split(u'.')
                          : QStringList(kAddressOctets, QString()));
}

void ReadEthernetMac(EthernetPageState& s, const PageEnv& env, PageTally& tally) {
  tally.Count();
  std::optional<QString> text;
  if (env.KeyRule()) {
    // Without bytes the text stays unset, so both ways of asking meet in the one failure test
    // below.
    if (const auto bytes = GetKeyBytes(printer::KeyNo_eth_mac, kMacBytes, env.Zone())) text = MacFromBytes(*bytes);
  } else {
    text = ReadText(printer::CmdName_eth_mac);
  }
  if (!text) {
    tally.Fail("lblIPMAC");
    return;
  }
  // A reply of another form gives six empty pairs, which Mac() later takes as nothing to write.
  const QStringList pairs = SplitMac(*text).value_or(QStringList(kMacBytes, QString()));
  for (int i = 0; i < kMacBytes; ++i) s.mac[i].ShowRead(pairs[i], pairs[i]);
}

void ReadPort(EthernetPageState& s, const PageEnv& env, PageTally& tally) {
  tally.Count();
  if (!PortByKey(env)) return;
  const auto port = GetKeyNumber(printer::KeyNo_eth_port, 2, env.Zone());
  // The edit is emptied before the failure is tallied, so Port() has nothing to send after a read
  // without an answer.
  const QString shown = port ? QString::number(*port) : QString();
  s.port.ShowRead(shown, shown);
  if (!port) tally.Fail("lblPort");
}

// Turns the page's state into entries of the write plan, one method per parameter. A parameter
// that is unticked, blank or not offered by the model adds nothing, while a malformed address, MAC
// or port is entered as a refusal with its reason. The object keeps references only, so the state,
// the environment and the plan must outlive it.
class EthernetWriter {
 public:
  EthernetWriter(const EthernetPageState& s, const EthernetPageEnv& env, WritePlan& plan)
      : s_(s), env_(env), plan_(plan) {}

  void Switch() {
    if (!Ticked("chkRwFlag_EthSwitch") || !s_.netSwitch.visible) return;
    // This asks for ethSwitch, whereas the read asks for ethSwitchFactory and factory mode: the
    // two facts are separate.
    if (!env_.Interfaces().ethSwitch) return;
    if (const auto value = ListValue(s_.netSwitch, env_.switchList))
      WriteDeviceChoice(plan_, DeviceChoice::EthSwitch, core::MapOnOff(*value), Label("lblNetSwitch"), env_);
  }
  void Dhcp() {
    if (!Ticked("chkRwFlag_EthDhcp")) return;
    const auto value = ListValue(s_.dhcp, env_.dhcpList);
    // Without a list value there is nothing to send, and this is no refusal.
    if (!value) return;
    if (env_.KeyRule()) WriteNumber(printer::KeyNo_eth_dhcp, 1, *value, Label("lblDHCP"));
    else plan_.SetVal(printer::CmdName_eth_dhcp, *value, Label("lblDHCP"));
  }
  void Address(const AddressRow& row) {
    const QStringList octets = Texts(s_.*row.field);
    if (!Ticked(row.flag) || AnyBlank(octets)) return;
    QString error;
    // Converted even when the value goes by text, because the conversion is also the check of the
    // octets: 256 in one of them is refused either way. The byte order matters only to the key
    // branch.
    const auto bytes = AddressToBytes(octets, row.order(env_), &error);
    if (!bytes) plan_.Refuse(Label(row.label), error);
    else if (row.byKey(env_)) plan_.SetKeyBytes(row.key, *bytes, Label(row.label), env_.Zone());
    else plan_.SetVal(row.textKey, octets.join(u'.'), Label(row.label));
  }
  // There is no tick box to ask, so blank octets are the only way for the user to keep the server
  // out of a write.
  void Dns() {
    const QStringList octets = Texts(s_.dns);
    if (!DnsByKey(env_) || AnyBlank(octets)) return;
    QString error;
    const auto bytes = AddressToBytes(octets, OctetOrder::LastOctetFirst, &error);
    if (!bytes) plan_.Refuse(Label("lblDNS"), error);
    else plan_.SetKeyBytes(printer::KeyNo_eth_dns, *bytes, Label("lblDNS"), env_.Zone());
  }
  void Mac() {
    // The first edit stands for all six when asking whether the address may be changed. A hidden
    // box does not count even when it is ticked.
    if (!Ticked("chkRwFlag_EthMacAddr") || !s_.macFlagVisible || !s_.mac[0].enabled) return;
    QStringList pairs;
    for (const EditField& e : s_.mac) pairs << e.text;
    if (AnyBlank(pairs)) return;
    QString error;
    // As with the IPv4 values, the conversion checks the pairs for both branches, and the text
    // branch then sends the typed pairs joined by colons.
    const auto bytes = MacToBytes(pairs, &error);
    if (!bytes) plan_.Refuse(Label("lblIPMAC"), error);
    else if (env_.KeyRule()) plan_.SetKeyBytes(printer::KeyNo_eth_mac, *bytes, Label("lblIPMAC"), env_.Zone());
    else plan_.SetVal(printer::CmdName_eth_mac, pairs.join(u':'), Label("lblIPMAC"));
  }
  // A port of 0 is what an emptied edit becomes when the user leaves it: not a port to write.
  void Port() {
    const QString text = s_.port.text.trimmed();
    // Only the exact text "0" is passed over. "00" goes on, parses to 0 and is refused, as is
    // "70000".
    if (!PortByKey(env_) || text.isEmpty() || text == u"0") return;
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    if (!ok || port < 1 || port > kPortMax) plan_.Refuse(Label("lblPort"), PortRangeText(text));
    else plan_.SetKey(printer::KeyNo_eth_port, 2, port, Label("lblPort"), env_.Zone());
  }

 private:
  bool Ticked(const char* flag) const { return s_.flags.IsTicked(QString::fromLatin1(flag)); }
  QString Label(const char* name) const { return env_.labels.value(QString::fromLatin1(name)); }
  void WriteNumber(std::uint16_t key, int size, const QString& value, const QString& label) {
    plan_.SetKeyNumberText(key, size, value, label, env_.Zone());
  }

  const EthernetPageState& s_;
  const EthernetPageEnv& env_;
  WritePlan& plan_;
};

// The two problem functions share one convention: an empty string means the value may be sent,
// anything else is the reason shown.
QString Ipv6AddressProblem(const QString& text) { return IsIpv6Address(text) ? QString() : Ipv6AddressText(text); }
QString PrefixLengthProblem(const QString& text) {
  return IsIpv6PrefixLength(text) ? QString() : NumberRangeText(text, 0, kIpv6PrefixMax);
}

struct Ipv6Row {
  const char* label;
  const char* flag;
  QByteArray textKey;
  EditField Ipv6PageState::*field;
  QString (*problem)(const QString& text);  // why a typed value cannot be sent
};

const Ipv6Row kIpv6Rows[] = {
    {"lblIPv6", "CheckBox7", printer::CmdName_eth_ip_v6, &Ipv6PageState::address, Ipv6AddressProblem},
    {"lbV6SubnetLen", "CheckBox8", printer::CmdName_eth_subnet_length_v6, &Ipv6PageState::prefixLength,
     PrefixLengthProblem},
    {"lblV6Gateway", "CheckBox9", printer::CmdName_eth_gateway_v6, &Ipv6PageState::gateway, Ipv6AddressProblem},
};

}  // namespace

// Builds the lists for one model on top of the given facts. The labels are not filled here.
EthernetPageEnv EthernetModelEnv(const valuelists::ValueListContext& ctx, const PageEnv& facts) {
  EthernetPageEnv env = WithFacts(EthernetPageEnv{}, facts);
  valuelists::BuildNetSwitchList(ctx, &env.switchList);
  valuelists::BuildDhcpList(ctx, &env.dhcpList);
  // Found by caption, not by position, so the list may be reordered. A list without the item gives
  // -1, and then no selection counts as static addressing.
  env.dhcpOffIndex = static_cast<int>(
      valuelists::ListCaptions(env.dhcpList).indexOf(valuelists::ItemCaption(ctx, valuelists::Item::DhcpOff)));
  return env;
}

// Leaves the DHCP items alone and only clears their selection. DhcpChanged comes last because it
// reads that selection; with -1 it disables the twelve address edits.
void ApplyEthernetPageOwnedLists(EthernetPageState& s, const EthernetPageEnv& env) {
  s.netSwitch.items = valuelists::ListCaptions(env.switchList);
  s.netSwitch.Select(-1);
  s.dhcp.Select(-1);
  DhcpChanged(s, env);
}

void ApplyEthernetModelLists(EthernetPageState& s, const EthernetPageEnv& env) {
  s.netSwitch.items = valuelists::ListCaptions(env.switchList);
  s.dhcp.items = valuelists::ListCaptions(env.dhcpList);
  s.netSwitch.Select(-1);
  s.dhcp.Select(-1);
  DhcpChanged(s, env);
}

void DhcpChanged(EthernetPageState& s, const EthernetPageEnv& env) {
  // The test for 0 or more is needed because both indexes can be -1: with nothing selected and no
  // static item in the list, they would otherwise compare equal and enable the edits.
  const bool fixed = s.dhcp.index >= 0 && s.dhcp.index == env.dhcpOffIndex;
  for (Quartet* quartet : {&s.ip, &s.mask, &s.gateway})
    for (EditField& e : *quartet) e.enabled = fixed;
}

// The old detail is cleared even when the model has no Ethernet port; that case counts no slot and
// is a success. The reads do not stop at a failure: each later parameter is still asked, and the
// tally gives the result at the end.
bool ReadEthernetPage(EthernetPageState& s, const EthernetPageEnv& env, ReadTally& readTally, QString& detail) {
  detail.clear();
  if (env.Pages().noEthernetPort) return true;
  PageTally tally(readTally, env.labels, env.language.errReadData);
  ReadEthernetSwitch(s, env, tally);
  ReadDhcp(s, env, tally);
  // The rows are named one by one, not looped over, because the DNS server is read between the
  // address and the mask.
  ReadAddress(s, kAddressRows[0], env, tally, detail);
  ReadDns(s, env, tally);
  ReadAddress(s, kAddressRows[1], env, tally, detail);
  ReadAddress(s, kAddressRows[2], env, tally, detail);
  ReadEthernetMac(s, env, tally);
  ReadPort(s, env, tally);
  // Shown once after all reads, so the notices of several empty replies arrive together.
  if (!detail.isEmpty()) ShowDebugMessage(detail, env);
  return tally.Ok();
}

void WriteEthernetPage(const EthernetPageState& s, const EthernetPageEnv& env, WritePlan& plan) {
  if (env.Pages().noEthernetPort || env.Pages().noCommonPage) return;
  EthernetWriter w(s, env, plan);
  w.Switch();
  w.Dhcp();
  // With any other DHCP item, or none, the address, mask and gateway are left out even when
  // ticked. The DNS server, MAC address and port do not depend on it.
  if (s.dhcp.index >= 0 && s.dhcp.index == env.dhcpOffIndex)
    for (const AddressRow& row : kAddressRows) w.Address(row);
  w.Dns();
  w.Mac();
  w.Port();
}

// Checks the edits whether or not they are ticked. The first octet that is no whole number, a
// blank one included, ends the check with its own message.
QString CheckEthStaticAddress(const EthernetPageState& s, const EthernetPageEnv& env) {
  if (!env.Interfaces().ethStaticChecked || s.dhcp.index < 0 || s.dhcp.index != env.dhcpOffIndex) return {};
  bool anyZero = false;
  for (const AddressRow& row : kAddressRows) {
    const QStringList octets = Texts(s.*row.field);
    bool zero = true;
    for (const QString& octet : octets) {
      bool ok = false;
      const int value = octet.trimmed().toInt(&ok, 10);
      if (!ok) return NotWholeNumberText(octet);
      zero = zero && value == 0;
    }
    anyZero = anyZero || zero;
  }
  if (!anyZero) return {};
  return QStringLiteral("Ip/Mask/Gateway/ ") + LangText(QStringLiteral("_Err_InvailedNetValue"));
}

bool ReadIpv6Page(Ipv6PageState& s, const Ipv6PageEnv& env, ReadTally& tally) {
  for (const Ipv6Row& row : kIpv6Rows) {
    // Counted before the page is checked, so the three slots are there for models without IPv6
    // too, while their edits stay untouched.
    tally.CountParam();
    if (!env.Pages().ipv6Page) continue;
    // In mode one the printer is not asked and the edits are emptied. No answer also shows as
    // empty, and neither is a failure.
    const QString reply = env.ModeOne() ? QString() : ReadText(row.textKey).value_or(QString());
    (s.*row.field).ShowRead(reply, reply);
  }
  return true;
}

void WriteIpv6Page(const Ipv6PageState& s, const Ipv6PageEnv& env, WritePlan& plan) {
  // The keys are text commands only, so mode one writes nothing, just as it reads nothing.
  if (!env.Pages().ipv6Page || env.ModeOne()) return;
  for (const Ipv6Row& row : kIpv6Rows) {
    const EditField& edit = s.*row.field;
    const QString text = edit.text.trimmed();
    if (!s.flags.IsTicked(QString::fromLatin1(row.flag)) || text.isEmpty()) continue;
    const QString label = env.labels.value(QString::fromLatin1(row.label));
    // A value shown as the printer sent it goes back whatever its form.
    const QString problem = edit.Untouched() ? QString() : row.problem(text);
    if (!problem.isEmpty()) plan.Refuse(label, problem);
    else plan.SetVal(row.textKey, text, label);
  }
}

}  // namespace config
