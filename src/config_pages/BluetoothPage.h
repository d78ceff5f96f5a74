#pragma once
// The Bluetooth page: the radio switch, the device name, simple pairing, the
// pairing password, multiple connections and the MAC address (shown only).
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

struct BluetoothPageState {
  ComboField btSwitch, simplePairing, multiConnection;  // cmbBtSwitch, cmbBtSimplePairing, cmbBluetoothMultiCnnection
  EditField name, password;                             // txtBTName, txtBTPWD
  std::array<EditField, 6> mac;                         // txtBT_MAC1 ... txtBT_MAC6
  RwFlags flags;                                        // chkRwFlag_Bt...
};

struct BluetoothPageEnv : PageEnv {
  valuelists::ValueList switchList, simplePairingList, multiConnectionList;
  QString switchOnCaption;  // "Lang_Word_Open2"
  bool switchSupported = false;
  PageLabels labels;
};

// The page's lists and captions for the model of the facts.
BluetoothPageEnv BluetoothModelEnv(const valuelists::ValueListContext& lists, const PageEnv& facts);
// The page standing without the window's rules: every list loaded, nothing
// selected, the rows the switch locks open.
void ApplyBluetoothModelLists(BluetoothPageState& state, const BluetoothPageEnv& env);
// The switch list, which the page loads itself, with the rows the switch locks
// open; in the main window the control rules load the simple-pairing and
// multi-connection lists and enable simple pairing by the model.
void ApplyBluetoothPageOwnedLists(BluetoothPageState& state, const BluetoothPageEnv& env);

bool ReadBluetoothPage(BluetoothPageState& state, const BluetoothPageEnv& env, ReadTally& tally);
void WriteBluetoothPage(const BluetoothPageState& state, const BluetoothPageEnv& env, WritePlan& plan);
// cmbBtSwitchChange: for BtSwitchEnableModels that offer the switch the name,
// password and simple pairing are enabled exactly while the switch shows its
// "on" caption.
void BtSwitchChanged(BluetoothPageState& state, const BluetoothPageEnv& env);

}  // namespace config
