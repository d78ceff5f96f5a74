#pragma once
// Serial, Bluetooth, Ethernet and Wi-Fi choices, and whether the on/off switch
// of each network interface is offered at all.
#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

void BuildParityList(const ValueListContext& ctx, ValueList* list);
void BuildStopBitsList(const ValueListContext& ctx, ValueList* list);
void BuildFlowControlList(const ValueListContext& ctx, ValueList* list);
void BuildBtSwitchList(const ValueListContext& ctx, ValueList* list);
void BuildBtSimplePairingList(const ValueListContext& ctx, ValueList* list);
void BuildDhcpList(const ValueListContext& ctx, ValueList* list);
void BuildNetSwitchList(const ValueListContext& ctx, ValueList* list);
void BuildWifiModeList(const ValueListContext& ctx, ValueList* list);
void BuildWlanSwitchList(const ValueListContext& ctx, ValueList* list);
void BuildWifiDhcpList(const ValueListContext& ctx, ValueList* list);
// Decided by the protocol mode alone, not by the model.
void BuildWifiEapModeList(const ValueListContext& ctx, ValueList* list);
void BuildWifiPwdNeededList(const ValueListContext& ctx, ValueList* list);
void BuildAcrossNetList(const ValueListContext& ctx, ValueList* list);

bool IsBtSwitchSupported(const ValueListContext& ctx);
// The Ethernet and Wi-Fi switches are offered in factory mode only.
bool IsEthSwitchSupported(const ValueListContext& ctx);
bool IsWlanSwitchSupported(const ValueListContext& ctx);

}  // namespace valuelists
