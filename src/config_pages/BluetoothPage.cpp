// The Bluetooth page's reader and writer. The switch and simple pairing go
// through the device object; the name and password by the key-protocol rule
// (32-byte text fields by key); the MAC address is only read.
#include "config_pages/BluetoothPage.h"

#include "config_pages/AddressCodec.h"
#include "config_pages/CommonRows.h"
#include "config_pages/LangTexts.h"
#include "config_pages/ListFields.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "program/value_lists/InterfaceLists.h"
#include "program/value_lists/ValueItems.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"

namespace config {
namespace {

bool SwitchOffered(const BluetoothPageEnv& env) { return env.switchSupported || env.InGroupA(); }
bool NameOffered(const PageEnv& env) { return env.Interfaces().btName; }
bool PasswordOffered(const PageEnv& env) { return env.Interfaces().btPassword; }
bool MultiConnectionOffered(const PageEnv& env) { return env.Interfaces().btMultiConnection && env.ModeOne(); }
bool MacByKey(const PageEnv& env) {
  return (env.ModeOne() && env.Interfaces().btMacByKeyInModeOne) || env.Interfaces().btMacByKey;
}

// The name and the password: a 32-byte text field by the key-protocol rule, else a text key.
struct TextRow {
  const char* label;
  const char* flag;
  QByteArray textKey;
  std::uint16_t key;
  bool (*offered)(const PageEnv& env);
  EditField BluetoothPageState::*edit;
  bool secret;  // sent as typed and never logged; a name goes trimmed
};

const TextRow kName{"lblBTName", "chkRwFlag_BtName", printer::CmdName_bt_name, printer::KeyNo_bt_name, NameOffered,
                    &BluetoothPageState::name, false};
const TextRow kPassword{"lblBTPWD", "chkRwFlag_BtPwd", printer::CmdName_bt_pwd, printer::KeyNo_bt_pwd, PasswordOffered,
                        &BluetoothPageState::password, true};

void ReadBluetoothSwitch(BluetoothPageState& s, const BluetoothPageEnv& env, PageTally& tally) {
  tally.Count();
  if (SwitchOffered(env)) {
    if (const auto value = ReadDeviceChoice(DeviceChoice::BtSwitch, env))
      ShowListValue(s.btSwitch, *value, env.switchList);
  }
  BtSwitchChanged(s, env);
}

void ReadTextRow(BluetoothPageState& s, const TextRow& row, const PageEnv& env, PageTally& tally) {
  if (!row.offered(env)) return;
  tally.Count();
  const auto value = env.KeyRule() ? GetKeyText(row.key, env.Zone()) : ReadText(row.textKey);
  if (!value) {
    // A password that did not come shows nothing: the next Set then sends no
    // password instead of one left from an earlier printer.
    if (row.secret) (s.*row.edit).ShowRead(QString(), QString());
    if (!row.secret || !env.KeyRule()) tally.Fail(row.label);
    return;
  }
  (s.*row.edit).ShowRead(*value, *value);
}

void WriteTextRow(const BluetoothPageState& s, const TextRow& row, const BluetoothPageEnv& env, WritePlan& plan) {
  const EditField& edit = s.*row.edit;
  const QString text = row.secret ? edit.text : edit.text.trimmed();
  if (!s.flags.IsTicked(QString::fromLatin1(row.flag)) || !row.offered(env) || text.isEmpty()) return;
  const QString label = env.labels.value(QString::fromLatin1(row.label));
  // Left as it was read: back as the bytes the printer sent.
  if (edit.Untouched() && env.KeyRule()) plan.SetKeyTextAsRead(row.key, *edit.readRaw, label, env.Zone());
  else if (edit.Untouched()) plan.SetValAsRead(row.textKey, *edit.readRaw, label);
  else if (env.KeyRule()) plan.SetKeyText(row.key, text, label, env.Zone());
  else if (row.secret) plan.SetValSecret(row.textKey, text, label);
  else plan.SetValKeepCase(row.textKey, text, label);
}

void ReadSimplePairing(BluetoothPageState& s, const BluetoothPageEnv& env, PageTally& tally) {
  tally.Count();
  if (!env.Interfaces().btPairing) return;
  const auto value = ReadDeviceChoice(DeviceChoice::BtSimplePairing, env);
  if (!value) {
    tally.Fail("lblBtSimplePairing");
    return;
  }
  // The text protocol has no such parameter: an empty value leaves the choice.
  int found = 0;
  QString caption;
  valuelists::ValueToCaption(*value, &env.simplePairingList, found, 0, caption);
  if (found == 1) s.simplePairing.SelectText(caption);
}

void ReadMultiConnection(BluetoothPageState& s, const BluetoothPageEnv& env) {
  if (!MultiConnectionOffered(env)) return;
  if (const auto value = ReadText(printer::CmdName_bt_multiconn)) {
    int found = 0;
    QString caption;
    valuelists::ValueToCaption(*value, &env.multiConnectionList, found, 0, caption);
    if (found == 1) s.multiConnection.SelectText(caption);
  }
}

void ReadBluetoothMac(BluetoothPageState& s, const PageEnv& env, PageTally& tally) {
  tally.Count();
  QString text;
  if (MacByKey(env)) {
    const auto bytes = GetKeyBytes(printer::KeyNo_bt_mac, kMacBytes, env.Zone());
    if (!bytes) return;
    text = MacFromBytes(*bytes);
  } else {
    text = ReadText(printer::CmdName_bt_mac).value_or(QString());
  }
  const QStringList pairs = SplitMac(text).value_or(QStringList(kMacBytes, QString()));
  for (int i = 0; i < kMacBytes; ++i) s.mac[i].ShowRead(pairs[i], pairs[i]);
}

// A new model starts with the rows its switch may lock open: an earlier
// model's switch locks nothing here, and this model's is not known yet.
void OpenSwitchRows(BluetoothPageState& s) { s.name.enabled = s.password.enabled = s.simplePairing.enabled = true; }

}  // namespace

BluetoothPageEnv BluetoothModelEnv(const valuelists::ValueListContext& ctx, const PageEnv& facts) {
  BluetoothPageEnv env = WithFacts(BluetoothPageEnv{}, facts);
  valuelists::BuildBtSwitchList(ctx, &env.switchList);
  valuelists::BuildBtSimplePairingList(ctx, &env.simplePairingList);
  valuelists::AddLine(env.multiConnectionList, QStringLiteral("disable"), LangText(QStringLiteral("FormRTC_btnClose")));
  valuelists::AddLine(env.multiConnectionList, QStringLiteral("enable"), LangText(QStringLiteral("Lang_Word_Open")));
  env.switchOnCaption = valuelists::ItemCaption(ctx, valuelists::Item::BtSwitchOn);
  env.switchSupported = valuelists::IsBtSwitchSupported(ctx);
  return env;
}

void ApplyBluetoothPageOwnedLists(BluetoothPageState& s, const BluetoothPageEnv& env) {
  s.btSwitch.items = valuelists::ListCaptions(env.switchList);
  s.btSwitch.Select(-1);
  OpenSwitchRows(s);
}

void ApplyBluetoothModelLists(BluetoothPageState& s, const BluetoothPageEnv& env) {
  s.btSwitch.items = valuelists::ListCaptions(env.switchList);
  s.simplePairing.items = valuelists::ListCaptions(env.simplePairingList);
  s.multiConnection.items = valuelists::ListCaptions(env.multiConnectionList);
  for (ComboField* combo : {&s.btSwitch, &s.simplePairing, &s.multiConnection}) combo->Select(-1);
  OpenSwitchRows(s);
}

void BtSwitchChanged(BluetoothPageState& s, const BluetoothPageEnv& env) {
  // A switch the model does not offer is never read or chosen: it locks nothing.
  if (!env.Interfaces().btSwitchEnables || !SwitchOffered(env)) return;
  const bool on = s.btSwitch.Text() == env.switchOnCaption;
  s.name.enabled = on;
  s.password.enabled = on;
  s.simplePairing.enabled = on;
}

bool ReadBluetoothPage(BluetoothPageState& s, const BluetoothPageEnv& env, ReadTally& readTally) {
  PageTally tally(readTally, env.labels, env.language.errReadData);
  ReadBluetoothSwitch(s, env, tally);
  ReadTextRow(s, kName, env, tally);
  ReadSimplePairing(s, env, tally);
  ReadTextRow(s, kPassword, env, tally);
  ReadMultiConnection(s, env);
  if (env.Interfaces().btMac) ReadBluetoothMac(s, env, tally);
  return tally.Ok();
}

void WriteBluetoothPage(const BluetoothPageState& s, const BluetoothPageEnv& env, WritePlan& plan) {
  const auto ticked = [&](const char* flag) { return s.flags.IsTicked(QString::fromLatin1(flag)); };
  const auto label = [&](const char* name) { return env.labels.value(QString::fromLatin1(name)); };
  if (ticked("chkRwFlag_BtSwitch") && SwitchOffered(env) && s.btSwitch.visible) {
    if (const auto value = ListValue(s.btSwitch, env.switchList))
      WriteDeviceChoice(plan, DeviceChoice::BtSwitch, *value, label("lblBtSwitch"), env);
  }
  WriteTextRow(s, kName, env, plan);
  if (ticked("chkRwFlag_BtSimplePairing") && env.Interfaces().btPairing) {
    if (const auto value = ListValue(s.simplePairing, env.simplePairingList))
      WriteDeviceChoice(plan, DeviceChoice::BtSimplePairing, *value, label("lblBtSimplePairing"), env);
  }
  WriteTextRow(s, kPassword, env, plan);
  if (MultiConnectionOffered(env)) {
    if (const auto value = ListValue(s.multiConnection, env.multiConnectionList))
      plan.SetVal(printer::CmdName_bt_multiconn, *value, label("lblBluetoothMultiCnnection"));
  }
}

}  // namespace config
