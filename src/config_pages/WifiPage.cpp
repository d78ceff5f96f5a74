// The Wi-Fi page's lists, the interplay of its combos, the check before the
// write-all and the coding of the network name.
#include "config_pages/WifiPage.h"

#include "config_pages/LangTexts.h"
#include "config_pages/ListFields.h"
#include "config_pages/WifiRows.h"
#include "core/TextEdits.h"
#include "core/UrlCoding.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/ValueItems.h"

namespace config {
namespace {

// Index 0 and no choice (-1) both stay below this, so neither shows the download button.
constexpr int kFirstEnterpriseType = 1;

// Visits the twelve octet edits of address, mask and gateway; the MAC edits are left out because
// they are only shown.
template <typename Fn>
void ForEachAddressEdit(WifiPageState& s, Fn fn) {
  for (auto* quartet : {&s.ip, &s.mask, &s.gateway})
    for (EditField& e : *quartet) fn(e);
}

}  // namespace

WifiPageEnv WifiModelEnv(const valuelists::ValueListContext& ctx, const PageEnv& facts) {
  using valuelists::Item;
  WifiPageEnv env = WithFacts(WifiPageEnv{}, facts);
  // The work mode and DHCP go by the page's own protocol rule, which can
  // differ from the model's (the first key-protocol group reads them by text).
  valuelists::ValueListContext page = ctx;
  page.keyDialect = WifiPageByKey(facts);
  valuelists::BuildWlanSwitchList(ctx, &env.switchList);
  valuelists::BuildWifiModeList(page, &env.modeList);
  valuelists::BuildWifiDhcpList(page, &env.dhcpList);
  valuelists::BuildAcrossNetList(ctx, &env.acrossNetList);
  valuelists::BuildWifiPwdNeededList(ctx, &env.pwdNeededList);
  valuelists::BuildWifiEapModeList(ctx, &env.secretTypeList);
  // Values and captions are taken from the same context as modeList. The reader compares the
  // printer's answer with the values, the page rules and the writer compare the combo's text with
  // the captions; taken from ctx, they could miss the list's entries when the two protocol rules
  // differ.
  env.stationValue = valuelists::ItemValue(page, Item::WifiModeSta);
  env.accessPointValue = valuelists::ItemValue(page, Item::WifiModeAp);
  env.stationCaption = valuelists::ItemCaption(page, Item::WifiModeSta);
  env.accessPointCaption = valuelists::ItemCaption(page, Item::WifiModeAp);
  env.dhcpOnValue = valuelists::ItemValue(page, Item::WifiDhcpOn);
  env.dhcpOffValue = valuelists::ItemValue(page, Item::WifiDhcpOff);
  env.switchSupported = valuelists::IsWlanSwitchSupported(ctx);
  return env;
}

void ApplyWifiModelLists(WifiPageState& s, const WifiPageEnv& env) {
  const std::pair<ComboField*, const valuelists::ValueList*> combos[] = {
      {&s.wlanSwitch, &env.switchList},   {&s.mode, &env.modeList},           {&s.dhcp, &env.dhcpList},
      {&s.acrossNet, &env.acrossNetList}, {&s.pwdNeeded, &env.pwdNeededList}, {&s.secretType, &env.secretTypeList}};
  for (const auto& [combo, list] : combos) {
    combo->items = valuelists::ListCaptions(*list);
    combo->Select(-1);
  }
  // The button's visibility is stored, not computed on use, so it has to be refreshed after the
  // combo is reset.
  SecretTypeChanged(s);
}

// DHCP can be chosen only in station mode. The address edits are enabled in every mode, so in
// station mode WifiDhcpChanged has to run afterwards to lock them again when DHCP is on.
void WifiModeChanged(WifiPageState& s, const WifiPageEnv& env) {
  s.dhcp.enabled = s.mode.Text() == env.stationCaption;
  ForEachAddressEdit(s, [](EditField& e) { e.enabled = true; });
}

// By the DHCP list's values, so the captions of any language work.
void WifiDhcpChanged(WifiPageState& s, const WifiPageEnv& env) {
  // Outside station mode the DHCP choice has no say over the edits, which stay as WifiModeChanged
  // left them.
  if (s.mode.Text() != env.stationCaption) return;
  // If the list gives no value, the comparison is false and the edits stay open for typing.
  const bool on = ListValue(s.dhcp, env.dhcpList) == env.dhcpOnValue;
  ForEachAddressEdit(s, [on](EditField& e) { e.enabled = !on; });
}

void SecretTypeChanged(WifiPageState& s) { s.downloadSecretVisible = s.secretType.index >= kFirstEnterpriseType; }

// Both steps are needed: with an earlier read still remembered, the writer would take the empty
// edit for a password to be written and clear the new key.
void NetworkKeyWrittenElsewhere(WifiPageState& s) {
  s.password.text.clear();
  s.password.ForgetRead();
}

// Stops the write only when an access point is chosen on a model that takes this setting and the
// combo has no choice. PwdNeeded in the writer would otherwise skip the setting without a word.
QString CheckWifiKeyRequire(const WifiPageState& s, const WifiPageEnv& env) {
  if (!env.Interfaces().wifiKeyRequireWritten || s.mode.Text() != env.accessPointCaption || s.pwdNeeded.index != -1)
    return {};
  return core::ReplaceFirst(LangText(QStringLiteral("Lang_All_00010014_11")), QStringLiteral("{0}"),
                            LangText(QStringLiteral("Lang_All_00210128_15")));
}

// Measures the name as typed, before any percent-encoding, in UTF-16 units: a Cyrillic letter
// counts once although it is stored as six characters, and an emoji outside the basic plane counts
// twice.
QString WifiNameLengthProblem(const QString& name) {
  if (name.size() <= kWifiNameMaxLength) return {};
  return LangFormat(QStringLiteral("Lang_Word_WifiNameLenMax"), {QString::number(kWifiNameMaxLength)});
}

// 8 and 20 characters pass, 7 and 21 do not. Empty passes too; whether an empty password is sent
// at all is decided by the writer.
QString WifiPasswordLengthProblem(const QString& password) {
  if (password.isEmpty()) return {};
  if (password.size() < kWifiPasswordMinLength)
    return LangFormat(QStringLiteral("Lang_Word_WifiPwdLenMin"), {QString::number(kWifiPasswordMinLength)});
  if (password.size() > kWifiPasswordMaxLength)
    return LangFormat(QStringLiteral("Lang_Word_WifiPwdLenMax"), {QString::number(kWifiPasswordMaxLength)});
  return {};
}

bool WifiNameEncoded(const catalog::InterfaceFacts& model) { return model.wifiNameCode1 && !model.wifiNameCode2; }

QString EncodeWifiName(const QString& name, const catalog::InterfaceFacts& model) {
  if (!WifiNameEncoded(model)) return name;
  QString error, encoded;
  core::UrlEncodeUtf8(name, error, encoded);
  return encoded;
}

// Uses the same test as EncodeWifiName, so a name is decoded exactly on the models where it is
// encoded. The reader keeps the stored form beside the decoded one for sending it back unchanged.
QString DecodeWifiName(const QString& stored, const catalog::InterfaceFacts& model) {
  if (!WifiNameEncoded(model)) return stored;
  QString error, decoded;
  core::UrlDecodeUtf8(stored, error, decoded);
  return decoded;
}

}  // namespace config
