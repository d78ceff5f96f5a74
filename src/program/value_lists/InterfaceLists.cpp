/*
 * Fills the combo lists for the serial, Bluetooth and network settings and decides whether an
 * interface switch is offered. The builders work through Rebuild and write lines of the form
 * token=caption. Some take their lines from the shared item table, where the dialect picks the
 * token; others spell out the tokens here, because these do not follow the dialect or need a test
 * of their own. The support checks read the model's interface facts together with the factory
 * flag.
 */
#include "program/value_lists/InterfaceLists.h"

#include "program/value_lists/BuildHelpers.h"

namespace valuelists {

namespace {

// The array behind items lives only until the calling statement ends, so the lambda that captures
// it must run inside Rebuild and must not be kept.
void BuildItemList(const ValueListContext& ctx, ValueList* list, std::initializer_list<Item> items) {
  Rebuild(list, [&](ValueList& l) { AddItems(ctx, l, items); });
}

}  // namespace

void BuildParityList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    // Tokens count from 0 but the language keys from 1: token 0 takes cbbParityItem1 and token 2
    // takes cbbParityItem3.
    for (int i = 0; i < 3; ++i)
      AddLine(l, QString::number(i), FileText(ctx, QStringLiteral("cbbParityItem%1").arg(i + 1)));
  });
}

void BuildStopBitsList(const ValueListContext&, ValueList* list) {
  Rebuild(list, [](ValueList& l) { l << QStringLiteral("1=1") << QStringLiteral("2=2"); });
}

void BuildFlowControlList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    // NONE depends on the model. The tokens are not positions: without NONE, item 0 is token 4 and
    // item 1 is token 1.
    if (Interfaces(ctx).flowControlNone) l << QStringLiteral("0=NONE");
    l << QStringLiteral("4=RTS/CTS") << QStringLiteral("1=XON/XOFF");
  });
}

void BuildBtSwitchList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::BtSwitchOn, Item::BtSwitchOff});
}

// Open carries token 0 and close token 1 in both dialects, the reverse of the Bluetooth switch, so
// the two lists cannot share items.
void BuildBtSimplePairingList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::BtSimplePairingOpen, Item::BtSimplePairingClose});
}

void BuildDhcpList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::DhcpOn, Item::DhcpOff});
}

void BuildNetSwitchList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::NetSwitchOn, Item::NetSwitchOff});
}

void BuildWifiModeList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::WifiModeAp, Item::WifiModeSta});
}

void BuildWlanSwitchList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::WlanSwitchOn, Item::WlanSwitchOff});
}

void BuildWifiDhcpList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::WifiDhcpOn, Item::WifiDhcpOff});
}

void BuildWifiEapModeList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    // The captions are the same in both branches; only the tokens change, for example 1 against
    // tls for EAP-TLS.
    if (IsProtocolModeKey(ctx))
      l << QStringLiteral("0=Personal") << QStringLiteral("1=EAP-TLS") << QStringLiteral("2=EAP-PEAP");
    else
      l << QStringLiteral("off=Personal") << QStringLiteral("tls=EAP-TLS") << QStringLiteral("peap=EAP-PEAP");
  });
}

void BuildWifiPwdNeededList(const ValueListContext& ctx, ValueList* list) {
  BuildItemList(ctx, list, {Item::PwdNeededYes, Item::PwdNeededNo});
}

// Tokens stay 1 and 0 in either protocol, unlike the network switch, which has the same captions
// but goes through the item table.
void BuildAcrossNetList(const ValueListContext& ctx, ValueList* list) {
  Rebuild(list, [&](ValueList& l) {
    AddLine(l, QStringLiteral("1"), FileText(ctx, QStringLiteral("Lang_Word_Open3")));
    AddLine(l, QStringLiteral("0"), FileText(ctx, QStringLiteral("Lang_Word_Close3")));
  });
}

bool IsBtSwitchSupported(const ValueListContext& ctx) {
  // User and factory mode have separate model flags, so a model may offer the switch in one and
  // not in the other.
  if (!ctx.factoryMode) return Interfaces(ctx).btSwitchUser;
  return Interfaces(ctx).btSwitchFactory;
}

bool IsEthSwitchSupported(const ValueListContext& ctx) {
  // Both conditions must hold: outside factory mode the model's flag is not even read.
  return ctx.factoryMode && Interfaces(ctx).netSwitchFactory;
}

bool IsWlanSwitchSupported(const ValueListContext& ctx) {
  return ctx.factoryMode && Interfaces(ctx).wlanSwitchFactory;
}

}  // namespace valuelists
