/*
 * Reads and writes single parameters for the interface pages and records failed reads by label.
 * ReadKeyOrText turns a key number into decimal text, so callers handle one kind of value under
 * both protocols. For the device switches, reading goes through the device object, while
 * WriteDeviceChoice picks key or word itself and only adds to the plan.
 */
#include "config_pages/PageIo.h"

#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"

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
  // Not reached while each DeviceChoice has a row. A new choice needs one too, or it would be
  // written with the BtSwitch key and word.
  return rows[0];
}

const QByteArray* WordOf(const DeviceChoiceRow& row, const PageEnv& env) {
  // Only the word depends on the model here; the key in the row stays the same.
  if (row.choice == DeviceChoice::EthSwitch && env.Protocol().ethSwitchWord)
    return &printer::CmdName_eth_switch;
  return row.word;
}

}  // namespace

void PageTally::Count() { tally_.CountParam(); }

void PageTally::Fail(const char* label) {
  // A label missing from the captions gives an empty caption, but the failure is still noted.
  tally_.AddError(labels_.value(QString::fromLatin1(label)), failureText_);
  ok_ = false;
}

std::optional<QString> ReadText(const QByteArray& textKey, TextReader reader) {
  if (reader == TextReader::GetVal) return GetValue(textKey);
  QString text;
  printer::GetValText(textKey, text);
  // An empty text is what marks a failed read here.
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::optional<QString> ReadKeyOrText(bool byKey, std::uint16_t key, int size, const QByteArray& textKey,
                                     std::uint8_t zone, TextReader reader) {
  if (!byKey) return ReadText(textKey, reader);
  const auto number = GetKeyNumber(key, size, zone);
  if (!number) return std::nullopt;
  return QString::number(*number);
}

std::optional<QString> ReadDeviceChoice(DeviceChoice choice, const PageEnv& env) {
  if (env.device == nullptr) return std::nullopt;
  printer::PrinterDevice& device = *env.device;
  QString value;
  // Only a result of 1 counts as success, so this start value means failure.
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

void WriteDeviceChoice(WritePlan& plan, DeviceChoice choice, const QString& value, const QString& label,
                       const PageEnv& env) {
  const DeviceChoiceRow& row = RowOf(choice);
  // A blank value, such as that of a combo without a selection, adds nothing to the plan.
  if (value.trimmed().isEmpty()) return;
  if (env.KeyRule()) {
    bool ok = false;
    const int byte = value.trimmed().toInt(&ok, 10);
    // " 12 " goes out as byte 12, while "256", "-1" and "on" are refused and reported under the
    // label.
    if (!ok || byte < 0 || byte > kByteMax) {
      plan.Refuse(label, NotWholeNumberText(value));
      return;
    }
    plan.SetKey(row.key, 1, byte, label, env.Zone());
    return;
  }
  // BtSimplePairing has no word, so outside the key rule nothing is planned for it.
  if (const QByteArray* word = WordOf(row, env)) plan.SetValKeepCase(*word, value, label);
}

}  // namespace config
