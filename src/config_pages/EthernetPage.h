#pragma once
// The Ethernet page (switch, DHCP, static IPv4 address, mask and gateway, DNS
// server, MAC address, TCP port) and the IPv6 page (address, prefix length,
// gateway, by text commands only).
#include <QStringList>
#include <array>

#include "config_pages/PageEnv.h"
#include "config_pages/PageFields.h"
#include "config_pages/PageIo.h"
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace config {

class ReadTally;
class WritePlan;

using Quartet = std::array<EditField, 4>;

struct EthernetPageState {
  ComboField netSwitch, dhcp;     // cmbNetSwitch, cmbDHCP
  Quartet ip, mask, gateway, dns;  // txtIP1.., txtSN1.., txtGate1.., txtdns1..
  std::array<EditField, 6> mac;    // txtIP_MAC1 ... txtIP_MAC6
  EditField port;                  // txtport
  RwFlags flags;                   // chkRwFlag_Eth...
  bool macFlagVisible = false;     // chkRwFlag_EthMacAddr is shown (factory mode)
};

struct EthernetPageEnv : PageEnv {
  valuelists::ValueList switchList, dhcpList;
  int dhcpOffIndex = -1;  // the item of static addressing
  PageLabels labels;
};

EthernetPageEnv EthernetModelEnv(const valuelists::ValueListContext& lists, const PageEnv& facts);
// The page standing without the window's rules: every list loaded, nothing selected.
void ApplyEthernetModelLists(EthernetPageState& state, const EthernetPageEnv& env);
// The switch list, which the page loads itself, and no addressing chosen (the
// address edits follow); in the main window the control rules load the DHCP list.
void ApplyEthernetPageOwnedLists(EthernetPageState& state, const EthernetPageEnv& env);

// Counts each slot; false when a parameter could not be read. Empty address
// replies are collected in Detail (shown in debug mode).
bool ReadEthernetPage(EthernetPageState& state, const EthernetPageEnv& env, ReadTally& tally, QString& detail);
void WriteEthernetPage(const EthernetPageState& state, const EthernetPageEnv& env, WritePlan& plan);
// cmbDHCPChange: the twelve address edits are enabled exactly with static addressing.
void DhcpChanged(EthernetPageState& state, const EthernetPageEnv& env);
// The check before the page's own Set: empty when the static address may be
// written, else the reason.
QString CheckEthStaticAddress(const EthernetPageState& state, const EthernetPageEnv& env);

struct Ipv6PageState {
  EditField address, prefixLength, gateway;  // txtlIPv6, txtV6SubnetLen, txtV6Gateway
  RwFlags flags;                             // CheckBox7, CheckBox8, CheckBox9
};

struct Ipv6PageEnv : PageEnv {
  PageLabels labels;
};

bool ReadIpv6Page(Ipv6PageState& state, const Ipv6PageEnv& env, ReadTally& tally);
void WriteIpv6Page(const Ipv6PageState& state, const Ipv6PageEnv& env, WritePlan& plan);

}  // namespace config
