/*
 * Finds the read/write check boxes by object name in a widget tree and keeps plain pointers to
 * them, over which the show, hide and tick methods loop. Those methods reach registered boxes
 * only, so registration has to come first. The list does not own the boxes: its entries must not
 * be used once the pages that hold them are destroyed.
 */
#include "main_window/ui/RwFlagList.h"

#include <QCheckBox>
#include <QWidget>

#include "main_window/ui/ComponentIndex.h"

namespace mainwindow {

namespace {
const QString kEthMacFlag = QStringLiteral("chkRwFlag_EthMacAddr");
}  // namespace

// Built once, on the first call. The texts must equal the boxes' object names, since a name that
// finds no QCheckBox is passed over silently.
const QStringList& RwFlagList::RegisteredNames() {
  static const QStringList names{
      // common page
      "chkRwFlag_Ribbon", "chkRwFlag_ZPrintMode", "chkRwFlag_ZMediaPowerUp", "chkRwFlag_ZHeadClose",
      "chkRwFlag_Protocol", "chkRwFlag_PaperSensor", "chkRwFlag_SensorSelect", "chkRwFlag_BuzzerVolume",
      "chkRwFlag_MaxiMumLen", "chkRwFlag_TearOff", "chkRwFlag_Speed", "chkRwFlag_Density",
      "chkRwFlag_ReprintAfterError", "chkRwFlag_HeatAdj",
      // page 2
      "chkPrintMode", "chkRiband", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox10",
      "CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14",
      // ZPL
      "chkRwFlag_ZplZPrintWidth", "chkRwFlag_ZplZControlPrefix", "chkRwFlag_ZplZFormatPrefix",
      "chkRwFlag_ZplZDelimiterChar", "chkRwFlag_ZplZLabelTop", "chkRwFlag_ZplZLeftPosition",
      // DPL
      "chkRwFlag_DplDControlCodes", "chkRwFlag_DplDLabelWidth", "chkRwFlag_DplDColumnOffset",
      "chkRwFlag_DplDRowOffset",
      // serial
      "chkRwFlag_CommBaudRate", "chkRwFlag_CommDataBits", "chkRwFlag_CommParity", "chkRwFlag_CommFlowControl",
      "chkRwFlag_CommStopBits",
      // Bluetooth
      "chkRwFlag_BtName", "chkRwFlag_BtPwd", "chkRwFlag_BtMacAddr", "chkRwFlag_BtSwitch", "chkRwFlag_BtSimplePairing",
      // Ethernet
      "chkRwFlag_EthDhcp", "chkRwFlag_EthIp", "chkRwFlag_EthSubNetmask", "chkRwFlag_EthGateway", "chkRwFlag_EthMacAddr",
      "chkRwFlag_EthSwitch",
      // IPv6
      "CheckBox7", "CheckBox8", "CheckBox9",
      // Wi-Fi
      "chkRwFlag_WifiName", "chkRwFlag_WifiPwd", "chkRwFlag_WifiMode", "chkRwFlag_WifiDhcp", "chkRwFlag_WifiIp",
      "chkRwFlag_WifiSubNetmask", "chkRwFlag_WifiGateway", "chkRwFlag_WifiMacAddr", "chkRwFlag_WifiPwdNeeded",
      "chkRwFlag_WifiSwitch"};
  return names;
}

// The box must not be null, because the loops below use the pointer untested. A box added twice
// stands in the list twice.
void RwFlagList::AddRwFlag(QCheckBox* box) { flags_.append(TTyp_RwFlag{box}); }

void RwFlagList::RegisterRwFlags(QWidget* root) { RegisterRwFlags(ComponentIndex(*root)); }

// One walk of the pages finds every box, instead of a search of them all per name.
void RwFlagList::RegisterRwFlags(const ComponentIndex& components) {
  // Appends to what is already listed, so a second registration without ClearRwFlagList enters
  // each box found again.
  for (const QString& name : RegisteredNames())
    if (auto* box = components.Find<QCheckBox>(name)) AddRwFlag(box);
}

void RwFlagList::HideRwFlags() {
  for (const TTyp_RwFlag& f : flags_) f.Control->setVisible(false);
}

void RwFlagList::ShowRwFlags() {
  for (const TTyp_RwFlag& f : flags_) f.Control->setVisible(true);
}

void RwFlagList::SetAllRwFlagsOff() {
  for (const TTyp_RwFlag& f : flags_) f.Control->setChecked(false);
}

void RwFlagList::SetAllRwFlagsOn() {
  for (const TTyp_RwFlag& f : flags_) f.Control->setChecked(true);
}

// Forgets the pointers only; the boxes stay alive and keep their visible and ticked state.
void RwFlagList::ClearRwFlagList() { flags_.clear(); }

void RwFlagList::StartUp(QWidget* root, bool factoryMode, bool debugMode) {
  // One index serves both the registration and the search for the Ethernet MAC box.
  const ComponentIndex components(*root);
  RegisterRwFlags(components);
  HideRwFlags();
  QCheckBox* ethMac = components.Find<QCheckBox>(kEthMacFlag);
  // Has to follow HideRwFlags, which would hide the box again. In debug mode the next step shows
  // it even outside factory mode.
  if (ethMac != nullptr) ethMac->setVisible(factoryMode);
  if (debugMode) ShowRwFlags();
  SetAllRwFlagsOn();
  // Has to follow SetAllRwFlagsOn, which would tick it again. The MAC address is thus written only
  // after somebody ticks its box or all boxes.
  if (ethMac != nullptr) ethMac->setChecked(false);
}

void mitemRwFlagSelAllToNClick(RwFlagList& list) { list.SetAllRwFlagsOff(); }
void mitemRwFlagSelAllToYClick(RwFlagList& list) { list.SetAllRwFlagsOn(); }

}  // namespace mainwindow
