// The Wi-Fi page's writer, in the page's order. The addresses follow the work
// mode chosen and are written only with DHCP off, judged by the DHCP list's
// values. An empty password is written only when the printer's password was
// read or the user emptied the edit, so a failed read never clears the key.
#include <algorithm>

#include "config_pages/AddressCodec.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/WifiPage.h"
#include "config_pages/WifiRows.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

// Each method puts its own setting into the plan or leaves it out. The state, the lists and the
// plan are held by reference, so they must outlive the writer.
class WifiWriter {
 public:
  WifiWriter(const WifiPageState& s, const WifiPageEnv& env, WritePlan& plan) : s_(s), env_(env), plan_(plan) {}

  bool Station() const { return s_.mode.Text() == env_.stationCaption; }
  bool AccessPoint() const { return s_.mode.Text() == env_.accessPointCaption; }
  // False also when the combo yields no value, so the static addresses are not sent while the DHCP
  // choice is unknown.
  bool DhcpOff() const { return ListValue(s_.dhcp, env_.dhcpList) == env_.dhcpOffValue; }

  void Switch() {
    if (!Ticked("chkRwFlag_WifiSwitch") || !s_.wlanSwitch.visible) return;
    // The same two facts open the switch slot in the reader, so a switch that is not read for a
    // model is not written either.
    if (!env_.switchSupported && !Model().wifiSwitch) return;
    if (const auto value = ListValue(s_.wlanSwitch, env_.switchList))
      WriteDeviceChoice(plan_, DeviceChoice::WlanSwitch, *value, Label("lblWSwitch"), env_);
  }
  // A null flag means there is no box to tick and the choice is always sent. A combo without a
  // list value sends nothing; otherwise the page's protocol rule picks the text command or the
  // numbered key.
  void Choice(const char* flag, const ComboField& combo, const valuelists::ValueList& list, std::uint16_t key,
              const QByteArray& textKey, const char* label) {
    if (flag != nullptr && !Ticked(flag)) return;
    const auto value = ListValue(combo, list);
    if (!value) return;
    if (!WifiPageByKey(env_)) {
      plan_.SetVal(textKey, *value, Label(label));
      return;
    }
    plan_.SetKeyNumberText(key, 1, *value, Label(label), env_.Zone());
  }
  void Dhcp() {
    Choice("chkRwFlag_WifiDhcp", s_.dhcp, env_.dhcpList, printer::KeyNo_wlan_dhcp, printer::CmdName_wlan_dhcp,
           "Label10");
  }
  void Addresses() {
    for (const WifiAddressRow& row : kWifiAddressRows) {
      QStringList octets;
      for (const EditField& e : s_.*row.field) octets << e.text;
      // One blank octet drops the whole row without a message: 192, 168, blank, 1 sends nothing,
      // while the other rows still go out.
      const bool blank =
          std::any_of(octets.begin(), octets.end(), [](const QString& o) { return o.trimmed().isEmpty(); });
      if (!Ticked(row.flag) || blank) continue;
      QString error;
      // The conversion also serves as the check for the text protocol, which then sends the octets
      // joined by dots and not these bytes. A failure is refused under the row's label and the
      // loop goes on.
      const auto bytes = AddressToBytes(octets, row.order(Model()), &error);
      const QString label = Label(row.label);
      // ModeKey is dereferenced unchecked, so this method may run only with station or access
      // point chosen; WriteWifiPage calls it in those two branches alone.
      if (!bytes) plan_.Refuse(label, error);
      else if (WifiAddressByKey(env_)) plan_.SetKeyBytes(*ModeKey(row), *bytes, label, env_.Zone());
      else plan_.SetVal(row.textKey, octets.join(u'.'), label);
    }
  }
  void Name() {
    if (!Ticked("chkRwFlag_WifiName") || s_.name.text.trimmed().isEmpty()) return;
    if (const QString problem = WifiNameLengthProblem(s_.name.text); !problem.isEmpty())
      return plan_.Refuse(Label("lblWName"), problem);
    // The raw text is already in the printer's stored form, so it must bypass EncodeWifiName;
    // encoding it again would turn a "%20" into "%2520".
    if (s_.name.Untouched()) return SendAsRead(printer::CmdName_wlan_ssid, kWifiName, *s_.name.readRaw, "lblWName");
    // The length was checked on the typed name above, so the encoded one may be longer than the
    // limit.
    const QString stored = EncodeWifiName(s_.name.text, Model());
    if (!WifiPageByKey(env_)) plan_.SetValKeepCase(printer::CmdName_wlan_ssid, stored, Label("lblWName"));
    else if (const auto key = ModeKey(kWifiName)) plan_.SetKeyText(*key, stored, Label("lblWName"), env_.Zone());
  }
  void PwdNeeded() {
    // Goes by the same model fact as CheckWifiKeyRequire, which catches a missing choice before
    // the write.
    if (!Ticked("chkRwFlag_WifiPwdNeeded") || !AccessPoint() || !Model().wifiKeyRequireWritten) return;
    if (!s_.pwdNeeded.visible) return;
    if (const auto value = ListValue(s_.pwdNeeded, env_.pwdNeededList))
      WriteDeviceChoice(plan_, DeviceChoice::WlanKeyRequire, *value, Label("lblWifiAP_PwdNeeded"), env_);
  }
  void Password() {
    if (!Ticked("chkRwFlag_WifiPwd") || s_.mode.Text().isEmpty()) return;
    const EditField& pwd = s_.password;
    // An empty edit is skipped only if nothing was read and the user did not touch it. Once
    // emptied by the user it goes on, passes the length check and is written as an empty password.
    if (pwd.text.isEmpty() && !pwd.readRaw && !pwd.userEdited) return;
    if (const QString problem = WifiPasswordLengthProblem(pwd.text); !problem.isEmpty())
      return plan_.Refuse(Label("lblWPWD"), problem);
    if (pwd.Untouched()) return SendAsRead(printer::CmdName_wlan_key, kWifiPassword, *pwd.readRaw, "lblWPWD");
    if (!WifiPageByKey(env_)) plan_.SetValSecret(printer::CmdName_wlan_key, pwd.text, Label("lblWPWD"));
    else if (const auto key = ModeKey(kWifiPassword))
      plan_.SetKeyText(*key, pwd.text, Label("lblWPWD"), env_.Zone());
  }
  void SecretType() {
    // The key route wins when a model has both facts and mode one is active; outside mode one such
    // a model falls through to the text command.
    if (Model().wifiEapByKey && env_.ModeOne()) {
      if (s_.secretType.index < 0) return;
      if (const auto value = ListValue(s_.secretType, env_.secretTypeList))
        plan_.SetKey(printer::KeyNo_wlan_eap_mode, 1, value->toLongLong(), Label("lblSecretType"), env_.Zone());
    } else if (Model().wifiEapByText) {
      if (const auto value = ListValue(s_.secretType, env_.secretTypeList))
        plan_.SetVal(printer::CmdName_wlan_eap_mode, *value, Label("lblSecretType"));
    }
  }
  void AcrossNet() {
    if (!Model().wifiCheckSwitch || !env_.ModeOne()) return;
    if (const auto value = ListValue(s_.acrossNet, env_.acrossNetList))
      plan_.SetVal(printer::CmdName_wifi_check_switch, *value, Label("lblAcrossNet"));
  }

 private:
  const catalog::InterfaceFacts& Model() const { return env_.Interfaces(); }
  bool Ticked(const char* flag) const { return s_.flags.IsTicked(QString::fromLatin1(flag)); }
  QString Label(const char* name) const { return env_.labels.value(QString::fromLatin1(name)); }
  // The key of the work mode chosen; nothing for another caption.
  std::optional<std::uint16_t> ModeKey(const WifiModeKeys& keys) const {
    // Follows the mode chosen on the page, whereas the reader's ModeKey follows the mode the
    // printer reported; the two differ once the user picks another mode.
    if (Station()) return keys.stationKey;
    if (AccessPoint()) return keys.accessPointKey;
    return std::nullopt;
  }
  // A text the user left as it was read goes back as the bytes the printer
  // sent, whatever the code page makes of them.
  void SendAsRead(const QByteArray& textKey, const WifiModeKeys& keys, const QString& raw, const char* label) {
    if (!WifiPageByKey(env_)) plan_.SetValAsRead(textKey, raw, Label(label));
    else if (const auto key = ModeKey(keys)) plan_.SetKeyTextAsRead(*key, raw, Label(label), env_.Zone());
  }

  const WifiPageState& s_;
  const WifiPageEnv& env_;
  WritePlan& plan_;
};

}  // namespace

// The work mode is queued first, and the methods that depend on it look at the combo, not at what
// the printer reported. With neither mode chosen, DHCP and the addresses are left out, but the
// remaining settings still get their turn.
void WriteWifiPage(const WifiPageState& s, const WifiPageEnv& env, WritePlan& plan) {
  if (env.Pages().noWifiPort) return;
  WifiWriter w(s, env, plan);
  w.Switch();
  w.Choice("chkRwFlag_WifiMode", s.mode, env.modeList, printer::KeyNo_wlan_mod, printer::CmdName_wlan_mod, "lblWDHCP");
  if (w.Station()) {
    w.Dhcp();
    // In station mode the DHCP choice is sent whether on or off, and the addresses follow only
    // when it is off.
    if (w.DhcpOff()) w.Addresses();
  } else if (w.AccessPoint() && w.DhcpOff()) {
    // As an access point, DHCP is sent only when it is off, together with the addresses; with DHCP
    // on, neither is sent.
    w.Dhcp();
    w.Addresses();
  }
  w.Name();
  w.PwdNeeded();
  w.Password();
  w.SecretType();
  w.AcrossNet();
}

}  // namespace config
