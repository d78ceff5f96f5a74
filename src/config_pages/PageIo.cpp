#include "config_pages/PageIo.h"

#include "config_pages/ConfigLists.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"

namespace config {
namespace {

constexpr int kByteMax = 255;

struct DeviceChoiceRow {
  DeviceChoice choice;
  std::uint16_t key;
  const QByteArray* word;  // nullptr: the text protocol sends nothing
};

// The device object's keys and words (PrinterDeviceParams.cpp).
const DeviceChoiceRow& RowOf(DeviceChoice choice) {
  static const DeviceChoiceRow rows[] = {
      {DeviceChoice::BtSwitch, printer::KeyNo_bt_switch, &printer::CmdName_bt_switch},
      {DeviceChoice::BtSimplePairing, printer::KeyNo_bt_simple_pairing, nullptr},
      {DeviceChoice::EthSwitch, printer::KeyNo_eth_switch, &printer::CmdName_ethernet_switch},
      {DeviceChoice::WlanSwitch, printer::KeyNo_wlan_switch, &printer::CmdName_wlan_switch},
      {DeviceChoice::WlanKeyRequire, printer::KeyNo_wlan_key_require, &printer::CmdName_wlan_key_require},
  };
  for (const DeviceChoiceRow& row : rows)
    if (row.choice == choice) return row;
  return rows[0];
}

const QByteArray* WordOf(const DeviceChoiceRow& row) {
  if (row.choice == DeviceChoice::EthSwitch && HasFeature("FTNNo_eth_Switch_CmdType2"))
    return &printer::CmdName_eth_switch;
  return row.word;
}

}  // namespace

bool ModeOne() { return printer::CurrentSession().ProtocolMode() == 1; }
bool InGroupB() { return ModelIn("KeyProtocolModelsB"); }
bool KeyRule() { return printer::UseKeyProtocol(); }
bool EmulationKeyRule() { return ModeOne() || InGroupB() || core::Switches().legacyDialectPermission == 1; }

void PageTally::Count() { tally_.CountParam(); }

void PageTally::Fail(const char* label) {
  tally_.AddError(labels_.value(QString::fromLatin1(label)));
  ok_ = false;
}

std::optional<QString> ReadText(const QByteArray& textKey, TextReader reader) {
  if (reader == TextReader::GetVal) return GetValue(textKey);
  QString text;
  printer::GetValText(textKey, text);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> ReadKeyOrText(bool byKey, std::uint16_t key, int size, const QByteArray& textKey,
                                     TextReader reader) {
  if (!byKey) return ReadText(textKey, reader);
  const auto number = GetKeyNumber(key, size, Zone());
  if (!number) return std::nullopt;
  return QString::number(*number);
}

std::optional<QString> ReadDeviceChoice(DeviceChoice choice) {
  printer::PrinterDevice& device = core::Context().Get<printer::PrinterDevice>();
  QString value;
  int result = -1;
  switch (choice) {
    case DeviceChoice::BtSwitch: result = device.GetBtSwitch(false, value); break;
    case DeviceChoice::BtSimplePairing: result = device.GetBtSimplePairing(false, value); break;
    case DeviceChoice::EthSwitch: result = device.GetEthSwitch(false, value); break;
    case DeviceChoice::WlanSwitch: result = device.GetWlanSwitch(false, value); break;
    case DeviceChoice::WlanKeyRequire: result = device.GetWlanKeyRequire(false, value); break;
  }
  if (result != 1) return std::nullopt;
  return value;
}

void WriteDeviceChoice(WritePlan& plan, DeviceChoice choice, const QString& value, const QString& label) {
  const DeviceChoiceRow& row = RowOf(choice);
  if (value.trimmed().isEmpty()) return;
  if (KeyRule()) {
    bool ok = false;
    const int byte = value.trimmed().toInt(&ok, 10);
    if (!ok || byte < 0 || byte > kByteMax) {
      plan.Refuse(label, NotWholeNumberText(value));
      return;
    }
    plan.SetKey(row.key, 1, byte, label, Zone());
    return;
  }
  if (const QByteArray* word = WordOf(row)) plan.SetValKeepCase(*word, value, label);
}

}  // namespace config
