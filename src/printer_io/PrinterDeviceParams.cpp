// The parameter accessors of PrinterDevice, one row each: which command word and key
// number they use, and where they differ from the common getter and setter.
#include <optional>

#include "catalog/SelectedModel.h"
#include "core/StartSwitches.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterDevice.h"

namespace printer {

enum class ByteText { Decimal, ZeroOne };

struct PrinterDevice::GetterRow {
  const QByteArray* word = nullptr;  // nullptr: the text protocol sends nothing
  bool ethWord = false;              // the word depends on the model's Ethernet command type
  bool choice = false;               // false: the text protocol whatever the protocol rule says
  std::uint16_t key = 0;
  bool upper = false;
  ByteText byteText = ByteText::Decimal;
};

namespace {

constexpr std::uint8_t kByteSelector = 1;

QString FormatByte(std::uint8_t byte, ByteText form) {
  if (form == ByteText::Decimal) return QString::number(byte);
  if (byte == 0 || byte == 1) return QString::number(byte);
  return {};
}

std::optional<std::uint8_t> DecimalByte(const QString& value) {
  bool ok = false;
  const int number = value.toInt(&ok, 10);
  if (!ok || number < 0 || number > 255) return std::nullopt;
  return static_cast<std::uint8_t>(number);
}

}  // namespace

const QByteArray& PrinterDevice::EthSwitchWord() {
  return catalog::SelectedProfile()->Protocol().ethSwitchWord ? CmdName_eth_switch : CmdName_ethernet_switch;
}

int PrinterDevice::GetParam(const GetterRow& row, bool openClose, QString& value) {
  value.clear();
  if (openClose) OpenIfClosed(true);
  if (row.choice && UseKeyProtocol()) {
    bool ok = false;
    std::uint8_t byte = 0;
    NumKeyGetByte(kByteSelector, ok, false, static_cast<std::uint8_t>(core::Switches().paramZone), row.key, byte);
    if (!ok) return -1;
    value = FormatByte(byte, row.byteText);
  } else if (row.word != nullptr || row.ethWord) {
    std::int32_t count = 0;
    QString text;
    GetVal(row.ethWord ? EthSwitchWord() : *row.word, count, text);
    if (count == 0 && text.isEmpty()) return -1;
    value = row.upper ? text.toUpper() : text;
  }
  if (openClose) CloseIfOpen(true);
  return 1;
}

int PrinterDevice::GetBtSvcmask(bool openClose, QString& value) {
  static const GetterRow row{.word = &CmdName_bt_svcmask, .upper = true};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetBtVersion(bool openClose, QString& value) {
  static const GetterRow row{.word = &CmdName_bt_get_version, .upper = true};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetPaperWidth(bool openClose, QString& value) {
  static const GetterRow row{.word = &CmdName_paper_width};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetEthSwitch(bool openClose, QString& value) {
  static const GetterRow row{.ethWord = true, .choice = true, .key = KeyNo_eth_switch};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetWlanKeyRequire(bool openClose, QString& value) {
  static const GetterRow row{.word = &CmdName_wlan_key_require, .choice = true, .key = KeyNo_wlan_key_require};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetWlanSwitch(bool openClose, QString& value) {
  static const GetterRow row{
      .word = &CmdName_wlan_switch, .choice = true, .key = KeyNo_wlan_switch, .byteText = ByteText::ZeroOne};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetBtSwitch(bool openClose, QString& value) {
  static const GetterRow row{.word = &CmdName_bt_switch, .choice = true, .key = KeyNo_bt_switch};
  return GetParam(row, openClose, value);
}

int PrinterDevice::GetBtSimplePairing(bool openClose, QString& value) {
  static const GetterRow row{.choice = true, .key = KeyNo_bt_simple_pairing};
  return GetParam(row, openClose, value);
}

int PrinterDevice::SetEthSwitch(bool openClose, const QString& value) {
  int result = 0;
  if (openClose) OpenIfClosed(true);
  if (!value.trimmed().isEmpty()) {
    if (UseKeyProtocol()) {
      // A value that is no decimal byte is refused rather than sent wrong.
      if (const auto byte = DecimalByte(value.trimmed())) {
        bool ok = false;
        NumKeySetByte(kByteSelector, ok, false, static_cast<std::uint8_t>(core::Switches().paramZone),
                      KeyNo_eth_switch, *byte);
        result = ok ? 1 : 0;
      }
    } else {
      // The text line has no reply: it counts as taken once it is written. A
      // line refused for its value, or whose write failed, never reached the printer.
      if (SetVal(EthSwitchWord(), platform::ToAnsi(value)) == 0) result = 1;
    }
  }
  if (openClose) CloseIfOpen(true);
  return result;
}

}  // namespace printer
