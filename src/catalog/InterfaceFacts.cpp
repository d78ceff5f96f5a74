/*
 * Maps the flags of InterfaceFacts to the feature keys and model lists that stand behind them. It
 * is data with one accessor: the rows pair a member with a text, and whoever fills an
 * InterfaceFacts takes them from InterfaceFactRows. Nothing is looked up here, so a model moves in
 * or out of a named list in the catalogue, while a change to which names a fact draws on is made
 * in the table.
 */
#include "catalog/InterfaceFacts.h"

namespace catalog {

// Named, not anonymous: the tables of the facts files share their short names.
namespace interface_fact_rows {

using F = InterfaceFacts;

// Several facts share a key and differ in the lists beside it, so rows that look alike are not
// duplicates. btPassword names FTNNo_Bluetooth_0_Pwd and KeyProtocolModelsA, btPasswordChecked the
// key alone; wifiKeyRequire and wifiKeyRequireWritten differ in the same way. ethSwitchFactory
// repeats the names of ethSwitch and adds NoCommonPageModels. NetSwitchFactoryModels stands in
// both netSwitchFactory and wlanSwitchFactory, so an edit to that list bears on both rows.
constexpr FactRow<F> kRows[] = {
    {&F::usbDialog, "UsbDialogModels"},
    {&F::noParallelPort, "NoParallelPortModels"},
    {&F::portTypesType1, "FTNNo_PortType1"},
    {&F::serialRows, "FTNNo_DataBits"},
    {&F::flowControlNone, "FlowControlNoneModels"},
    {&F::flowControlWordNone, "FTNNo_FlowControl_ValuesType1"},
    {&F::btName, "FTNNo_Bluetooth_0_Name KeyProtocolModelsA"},
    {&F::btPairing, "FTNNo_BtSimplePairing_SupportStyle__01_IsY KeyProtocolModelsA"},
    {&F::btPassword, "FTNNo_Bluetooth_0_Pwd KeyProtocolModelsA"},
    {&F::btMac, "FTNNo_Bluetooth_0_Mac KeyProtocolModelsA"},
    {&F::btPasswordChecked, "FTNNo_Bluetooth_0_Pwd"},
    {&F::btMultiConnection, "BtMultiConnModels"},
    {&F::btMacByKeyInModeOne, "BtMacBinaryModelsA"},
    {&F::btMacByKey, "BtMacBinaryModelsB"},
    {&F::btSwitchEnables, "BtSwitchEnableModels"},
    {&F::btNameCharsChecked, "BtNameCharCheckModels"},
    {&F::btSimplePairingRow, "FTNNo_BtSimplePairing_SupportStyle__01_IsY BtSimplePairingModels"},
    {&F::btSwitchUser, "BtSwitchUserModels"},
    {&F::btSwitchFactory, "FTNNo_Bluetooth_0_Switch_1 BtSwitchFactoryModels"},
    {&F::btModulePairing, "FTNNo_Bluetooth_0_SimplePairing"},
    {&F::btModuleMultiConn, "FTNNo_Bluetooth_0_MultiConn"},
    {&F::btModuleRandomAddr, "FTNNo_Bluetooth_0_Randomaddr"},
    {&F::btModuleSvcmask, "FTNNo_Bluetooth_0_Svcmask"},
    {&F::btModuleVersion, "FTNNo_Bluetooth_0_Version"},
    {&F::btModuleEnterOta, "FTNNo_Bluetooth_0_EnterOta"},
    {&F::btModuleParaReset, "FTNNo_Bluetooth_0_ParaReset"},
    {&F::btFunctions, "FTNNo_Bluetooth_0_SetBTFun"},
    {&F::ethIpByKey, "EthIpBinaryModels"},
    {&F::ethMaskGatewayByKey, "EthMaskGatewayBinaryModels"},
    {&F::ethPort, "EthPortModels"},
    {&F::ethDns, "EthDnsModels"},
    {&F::ethSwitch, "FTNNo_eth_Switch_1 KeyProtocolModelsA"},
    {&F::ethSwitchFactory, "FTNNo_eth_Switch_1 KeyProtocolModelsA NoCommonPageModels"},
    {&F::netSwitchFactory, "FTNNo_eth_Switch_1 NetSwitchFactoryModels"},
    {&F::wlanSwitchFactory, "FTNNo_wlan_Switch_1 NetSwitchFactoryModels"},
    {&F::ethStaticChecked, "EthStaticCheckModels"},
    {&F::wifiSwitch, "WifiSwitchModels"},
    {&F::wifiCheckSwitch, "WifiCheckSwitchModels"},
    {&F::wifiMacHidden, "FTNNo_WifiMacAddr_SupportStyle__02_IsN"},
    {&F::wifiMacByText, "WifiMacTextModels"},
    {&F::wifiKeyRequire, "FTNNo_wlan_key_require_1 WifiKeyRequireModels"},
    {&F::wifiKeyRequireWritten, "FTNNo_wlan_key_require_1"},
    {&F::wifiEapByKey, "WifiEapBinaryModels"},
    {&F::wifiEapByText, "WifiEapTextModels"},
    {&F::wifiEapUnlockSave, "WifiEapUnlockSaveModels"},
    {&F::wifiAddressByKey, "WifiAddressBinaryModels"},
    {&F::wifiIpForward, "WifiIpForwardModels"},
    {&F::wifiMaskForward, "WifiMaskForwardModels"},
    {&F::wifiGatewayForward, "WifiGatewayForwardModels"},
    {&F::wifiNameCode1, "FTNNo_wlan_WifiNameCode_1"},
    {&F::wifiNameCode2, "FTNNo_wlan_WifiNameCode_2"},
    {&F::wifiSecretByKey, "WifiSecretKeyModels"},
    {&F::wifiSecret, "WifiSecretModels"},
};

}  // namespace interface_fact_rows

// Hands out a view, not a copy: the rows are constants that live as long as the program.
std::span<const FactRow<InterfaceFacts>> InterfaceFactRows() { return interface_fact_rows::kRows; }

}  // namespace catalog
