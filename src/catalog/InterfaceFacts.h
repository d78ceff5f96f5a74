#pragma once
// What a model's profile says about its interfaces: the ports it offers, the
// serial, Bluetooth, Ethernet and Wi-Fi rows and how each is read and written.
#include <span>

#include "catalog/FactRows.h"

namespace catalog {

struct InterfaceFacts {
  // Ports and the serial rows.
  bool usbDialog = false;          // USB goes through the USB port dialog
  bool noParallelPort = false;
  bool portTypesType1 = false;     // the port kinds of the first style
  bool serialRows = false;         // data bits, parity, flow control and stop bits
  bool flowControlNone = false;    // "NONE" among the key protocol's flow controls
  bool flowControlWordNone = false;  // "NONE" among the text protocol's flow controls
  // Bluetooth.
  bool btName = false, btPairing = false, btPassword = false, btMac = false;
  bool btPasswordChecked = false;  // the password's length is checked before a write
  bool btMultiConnection = false;  // in protocol mode 1
  bool btMacByKeyInModeOne = false, btMacByKey = false;
  bool btSwitchEnables = false;    // the switch enables the name, password and pairing rows
  bool btNameCharsChecked = false;
  bool btSimplePairingRow = false;
  bool btSwitchUser = false, btSwitchFactory = false;
  bool btModulePairing = false, btModuleMultiConn = false, btModuleRandomAddr = false, btModuleSvcmask = false,
       btModuleVersion = false, btModuleEnterOta = false, btModuleParaReset = false, btFunctions = false;
  // Ethernet.
  bool ethIpByKey = false, ethMaskGatewayByKey = false;
  bool ethPort = false, ethDns = false;
  bool ethSwitch = false;          // the Ethernet switch is written
  bool ethSwitchFactory = false;   // the Ethernet switch is read (factory mode)
  bool netSwitchFactory = false;   // the Ethernet switch row (factory mode)
  bool wlanSwitchFactory = false;  // the Wi-Fi switch row (factory mode)
  bool ethStaticChecked = false;   // a static address must be complete
  // Wi-Fi.
  bool wifiSwitch = false, wifiCheckSwitch = false;
  bool wifiMacHidden = false, wifiMacByText = false;
  bool wifiKeyRequire = false;         // the key-required row
  bool wifiKeyRequireWritten = false;  // the row is written and checked
  bool wifiEapByKey = false, wifiEapByText = false, wifiEapUnlockSave = false;
  bool wifiAddressByKey = false;
  bool wifiIpForward = false, wifiMaskForward = false, wifiGatewayForward = false;
  bool wifiNameCode1 = false, wifiNameCode2 = false;
  bool wifiSecretByKey = false, wifiSecret = false;
};

std::span<const FactRow<InterfaceFacts>> InterfaceFactRows();

}  // namespace catalog
