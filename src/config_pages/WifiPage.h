#pragma once
// The Wi-Fi page: the radio switch, the work mode (access point or station),
// the network name and password, DHCP and the static IPv4 address, mask and
// gateway, the MAC address (shown only), whether the access point asks for a
// password, the security type and, for one model group, the across-network
// switch.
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

struct WifiPageState {
  ComboField wlanSwitch, mode, dhcp, acrossNet, pwdNeeded, secretType;  // cmbWSwitch ... cmbSecretType
  EditField name, password;                                          // txtWName, txtWPWD
  std::array<EditField, 4> ip, mask, gateway;                        // txtWIP1.., txtWSN1.., txtWGate1..
  std::array<EditField, 6> mac;                                      // txtWMAC1 ... txtWMAC6
  bool downloadSecretVisible = false;                                // btnDownloadSecret
  RwFlags flags;                                                     // chkRwFlag_Wifi...
};

struct WifiPageEnv : PageEnv {
  valuelists::ValueList switchList, modeList, dhcpList, acrossNetList, pwdNeededList, secretTypeList;
  QString stationValue, accessPointValue;      // the work modes' values ("2"/"1" or "STA"/"AP")
  QString stationCaption, accessPointCaption;  // "cmbWorkMode2", "cmbWorkMode1"
  QString dhcpOnValue, dhcpOffValue;           // the DHCP list's values
  bool switchSupported = false;
  PageLabels labels;
};

WifiPageEnv WifiModelEnv(const valuelists::ValueListContext& lists, const PageEnv& facts);
void ApplyWifiModelLists(WifiPageState& state, const WifiPageEnv& env);

// Counts eleven slots; false when a parameter could not be read.
bool ReadWifiPage(WifiPageState& state, const WifiPageEnv& env, ReadTally& tally);
void WriteWifiPage(const WifiPageState& state, const WifiPageEnv& env, WritePlan& plan);

// cmbWifiModeChange, cmbWifiDhcpChange and cmbSecretTypeClick on the state.
void WifiModeChanged(WifiPageState& state, const WifiPageEnv& env);
void WifiDhcpChanged(WifiPageState& state, const WifiPageEnv& env);
void SecretTypeChanged(WifiPageState& state);
// The certificate dialog wrote the network key: what the page shows is no
// longer the printer's, and the page's Set leaves the key alone until one is
// typed or read.
void NetworkKeyWrittenElsewhere(WifiPageState& state);
// CheckWifiKeyRequire: empty when the write may go on, else the reason.
QString CheckWifiKeyRequire(const WifiPageState& state, const WifiPageEnv& env);

// The lengths the printer takes, one rule for both protocols and every write:
// a network name of at most 32 characters, a password that is empty or has 8
// to 20 characters. The page's hints name them.
inline constexpr int kWifiNameMaxLength = 32;
inline constexpr int kWifiPasswordMinLength = 8;
inline constexpr int kWifiPasswordMaxLength = 20;
// Why the text cannot be written, in the current language; empty when it can.
QString WifiNameLengthProblem(const QString& name);
QString WifiPasswordLengthProblem(const QString& password);

// The network name as the printer keeps it: percent-encoded UTF-8 for the
// models with the fact wifiNameCode1 (unless wifiNameCode2),
// else unchanged; and back.
bool WifiNameEncoded(const catalog::InterfaceFacts& model);
QString EncodeWifiName(const QString& name, const catalog::InterfaceFacts& model);
QString DecodeWifiName(const QString& stored, const catalog::InterfaceFacts& model);

}  // namespace config
