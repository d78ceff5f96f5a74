#pragma once
// The named items of the value lists: each item's token (per protocol dialect)
// and caption come from one table row, and both the list builders and the item
// accessors read that row, so an accessor always agrees with its list.
#include <QString>

#include "program/value_lists/ValueList.h"
#include "program/value_lists/ValueListContext.h"

namespace valuelists {

enum class Item {
  // print mode (words in every dialect) and the fixed on/off pair
  Tear, Peel, Cutter, RollCutter, Recycle, PrintModeNone, SwitchOn, SwitchOff, ThermalTransfer,
  // head-close and media power-up actions
  MediaFeed, MediaCalibration, MediaNone,
  // paper sensor and sensor selection
  PaperGap, PaperBlackMark, PaperContinuous, PaperSensorOther,
  SensorAuto, SensorTransmissive, SensorReflective,
  // interfaces
  Open2, Close2, BtSwitchOn, BtSwitchOff, BtSimplePairingOpen, BtSimplePairingClose,
  DhcpOn, DhcpOff, NetSwitchOn, NetSwitchOff, WlanSwitchOn, WlanSwitchOff, WifiDhcpOn, WifiDhcpOff,
  WifiModeAp, WifiModeSta, PwdNeededYes, PwdNeededNo,
  // command languages, plain and with the "P" prefix
  PplAuto, PplTspl, PplEpl, PplZpl, PplDpl, PplPTspl, PplPEpl, PplPZpl, PplPDpl,
  // DPL control codes (the accessors always answer the words) and module options
  DplStandard, DplAlternate, DplAlternate2, DplUserCodes,
  DplModuleSwitch0, DplModuleSwitch1, DplModuleSwitch2, DplModuleStyle0, DplModuleStyle1,
  ProtocolAutoSupportNone, ProtocolAutoSupport1, ProtocolAutoSupport2,
  // character set, file-load method, automatic-template switch
  CharSetDoubleByte, CharSetUtf8, FileLoadAnsi, FileLoadUtf8, AutoformSwitchOn, AutoformSwitchOff,
};

// The item's token in the dialect the context selects.
QString ItemValue(const ValueListContext& ctx, Item item);
QString ItemCaption(const ValueListContext& ctx, Item item);
// Appends the item's token, "=" and its caption.
void AddItem(const ValueListContext& ctx, ValueList& list, Item item);

// The shared file-load caption template with its first "{[0]}" replaced by N.
QString FileLoadCaption(const ValueListContext& ctx, int n);

}  // namespace valuelists
