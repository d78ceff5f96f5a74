// The Wi-Fi page's reader: eleven slots, each counted whether or not it is
// read. The work mode read from the printer chooses the keys of the network
// name, the password and the addresses. A password that cannot be read is
// marked so, and the writer then leaves the printer's key alone. The choices
// without a read/write box (security type, across-network switch) that the
// printer does not answer are left without a choice, so a Set sends nothing
// for them instead of an earlier printer's.
#include "config_pages/AddressCodec.h"
#include "config_pages/CommonRows.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "config_pages/WifiPage.h"
#include "config_pages/WifiRows.h"
#include "platform/Clock.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

constexpr int kAfterSwitchMs = 10;

class WifiReader {
 public:
  WifiReader(WifiPageState& s, const WifiPageEnv& env, PageTally& tally) : s_(s), env_(env), tally_(tally) {}

  void Switch() {
    tally_.Count();
    if (env_.switchSupported || Model().wifiSwitch) {
      const auto value = ReadDeviceChoice(DeviceChoice::WlanSwitch, env_);
      if (!value || value->isEmpty()) tally_.Fail("lblWSwitch");
      else ShowListValue(s_.wlanSwitch, *value, env_.switchList, true);
    }
    platform::Clock().Sleep(kAfterSwitchMs);
  }
  void Mode() {
    tally_.Count();
    const auto value =
        ReadKeyOrText(WifiPageByKey(env_), printer::KeyNo_wlan_mod, 1, printer::CmdName_wlan_mod, env_.Zone());
    if (!value) {
      tally_.Fail("lblWDHCP");
    } else {
      modeValue_ = *value;
      ShowListValue(s_.mode, *value, env_.modeList, true);
      WifiModeChanged(s_, env_);
    }
    WifiModeChanged(s_, env_);
  }
  void Name() {
    tally_.Count();
    if (WifiPageByKey(env_)) {
      s_.name.ShowRead({}, {});
      if (const auto key = ModeKey(kWifiName)) {
        const QString stored = GetKeyText(*key, env_.Zone()).value_or(QString());
        s_.name.ShowRead(stored, DecodeWifiName(stored, Model()));
      }
      return;
    }
    const auto reply = ReadText(printer::CmdName_wlan_ssid);
    if (!reply) tally_.Fail("lblWName");
    else s_.name.ShowRead(*reply, DecodeWifiName(*reply, Model()));
  }
  void Password() {
    tally_.Count();
    std::optional<QString> value;
    const auto key = ModeKey(kWifiPassword);
    if (!WifiPageByKey(env_)) value = ReadText(printer::CmdName_wlan_key);
    else if (key) value = GetKeyText(*key, env_.Zone());
    if (value) {
      s_.password.ShowRead(*value, *value);
      return;
    }
    // Not known: the edit is emptied, so that no key left from an earlier
    // printer goes to this one, and the writer leaves the printer's key alone.
    // Only a failed read is one (another work mode has no key to read).
    s_.password.text.clear();
    if (!WifiPageByKey(env_) || key) tally_.Fail("lblWPWD");
    s_.password.ForgetRead();
  }
  void AcrossNet() {
    if (!Model().wifiCheckSwitch || !env_.ModeOne()) return;
    if (const auto value = ReadText(printer::CmdName_wifi_check_switch))
      ShowListValue(s_.acrossNet, *value, env_.acrossNetList, true);
    else s_.acrossNet.Select(-1);
  }
  void Dhcp() {
    tally_.Count();
    auto value =
        ReadKeyOrText(WifiPageByKey(env_), printer::KeyNo_wlan_dhcp, 1, printer::CmdName_wlan_dhcp, env_.Zone());
    if (!value) {
      tally_.Fail("Label10");
      return;
    }
    ShowListValue(s_.dhcp, value->toLower(), env_.dhcpList);
    WifiDhcpChanged(s_, env_);
  }
  void Address(const WifiAddressRow& row) {
    tally_.Count();
    std::array<EditField, 4>& edits = s_.*row.field;
    for (EditField& e : edits) e.ShowRead({}, {});
    std::optional<QString> text;
    if (!WifiAddressByKey(env_)) {
      text = ReadText(row.textKey);
    } else if (const auto key = ModeKey(row)) {
      if (const auto bytes = GetKeyBytes(*key, kAddressOctets, env_.Zone()))
        text = AddressFromBytes(*bytes, row.order(Model()));
    }
    if (!text) return;
    if (const auto octets = SplitAddress(*text))
      for (int i = 0; i < kAddressOctets; ++i) edits[i].ShowRead((*octets)[i], (*octets)[i]);
  }
  void Mac() {
    tally_.Count();
    if (Model().wifiMacHidden) return;
    QString text;
    if (env_.ModeOne() && !Model().wifiMacByText) {
      if (const auto bytes = GetKeyBytes(printer::KeyNo_wlan_mac, kMacBytes, env_.Zone())) text = MacFromBytes(*bytes);
    } else {
      text = ReadText(printer::CmdName_wlan_mac).value_or(QString());
    }
    const QStringList pairs = SplitMac(text).value_or(QStringList(kMacBytes, QString()));
    for (int i = 0; i < kMacBytes; ++i) s_.mac[i].ShowRead(pairs[i], pairs[i]);
  }
  void PwdNeeded() {
    tally_.Count();
    if (!Model().wifiKeyRequire) return;
    const auto value = ReadDeviceChoice(DeviceChoice::WlanKeyRequire, env_);
    if (!value || value->isEmpty()) tally_.Fail("lblWifiAP_PwdNeeded");
    else ShowListValue(s_.pwdNeeded, *value, env_.pwdNeededList);
  }
  void SecretType() {
    tally_.Count();
    std::optional<QString> value;
    if (Model().wifiEapByKey && env_.ModeOne()) {
      value = ReadKeyOrText(true, printer::KeyNo_wlan_eap_mode, 1, {}, env_.Zone());
      if (!value) tally_.Fail("lblSecretType");
    } else if (Model().wifiEapByText) {
      value = ReadText(printer::CmdName_wlan_eap_mode);
    }
    if (value) ShowListValue(s_.secretType, *value, env_.secretTypeList);
    else if (Model().wifiEapByText || (Model().wifiEapByKey && env_.ModeOne())) s_.secretType.Select(-1);
    SecretTypeChanged(s_);
  }

 private:
  const catalog::InterfaceFacts& Model() const { return env_.Interfaces(); }
  // The key of the work mode the printer reported; nothing for another mode.
  std::optional<std::uint16_t> ModeKey(const WifiModeKeys& row) const {
    if (modeValue_ == env_.stationValue) return row.stationKey;
    if (modeValue_ == env_.accessPointValue) return row.accessPointKey;
    return std::nullopt;
  }

  WifiPageState& s_;
  const WifiPageEnv& env_;
  PageTally& tally_;
  QString modeValue_;
};

}  // namespace

bool ReadWifiPage(WifiPageState& s, const WifiPageEnv& env, ReadTally& readTally) {
  if (env.Pages().noWifiPort) return true;
  PageTally tally(readTally, env.labels, env.language.errReadData);
  WifiReader r(s, env, tally);
  r.Switch();
  r.Mode();
  r.Name();
  r.Password();
  r.AcrossNet();
  r.Dhcp();
  for (const WifiAddressRow& row : kWifiAddressRows) r.Address(row);
  r.Mac();
  r.PwdNeeded();
  r.SecretType();
  return tally.Ok();
}

}  // namespace config
