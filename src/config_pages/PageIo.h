#pragma once
// What the interface pages (serial, Bluetooth, Ethernet, IPv6, Wi-Fi) and the
// media page share: their protocol conditions, a tally that counts slots and
// notes failures by label, reads by either protocol, and the parameters the
// device object reads and writes for them.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

#include "config_pages/PageEnv.h"

namespace config {

class ReadTally;
class WritePlan;

// A page's label captions by control name, taken with its controls.
using PageLabels = QHash<QString, QString>;

// Counts a page's slots and notes each failed parameter by its label.
class PageTally {
 public:
  // failureText: the language's "_Err_ReadData".
  PageTally(ReadTally& tally, const PageLabels& labels, QString failureText)
      : tally_(tally), labels_(labels), failureText_(std::move(failureText)) {}
  void Count();
  // The label's caption, the failure text and CR LF; the page's read fails.
  void Fail(const char* label);
  bool Ok() const { return ok_; }

 private:
  ReadTally& tally_;
  const PageLabels& labels_;
  QString failureText_;
  bool ok_ = true;
};

// Which reply reader a text query uses.
enum class TextReader { GetVal, GetValText };

// A parameter by the key protocol (a number of Size bytes, as decimal text) or
// by its text key; nothing when the key read failed or the reply was empty.
std::optional<QString> ReadKeyOrText(bool byKey, std::uint16_t key, int size, const QByteArray& textKey,
                                     std::uint8_t zone, TextReader reader = TextReader::GetVal);
std::optional<QString> ReadText(const QByteArray& textKey, TextReader reader = TextReader::GetVal);

// The switches the device object reads and writes by its own protocol choice.
enum class DeviceChoice { BtSwitch, BtSimplePairing, EthSwitch, WlanSwitch, WlanKeyRequire };
// The getter of the env's device object (the port open); nothing when it
// reports a failure or the env has no device.
std::optional<QString> ReadDeviceChoice(DeviceChoice choice, const PageEnv& env);
// What the device object's setter sends, as a write of the plan so that it is
// checked and reported like every other: a byte of its key by the key-protocol
// rule, else setval of its word with the value as it is (nothing for a switch
// without a word). A key value that is no byte is refused.
void WriteDeviceChoice(WritePlan& plan, DeviceChoice choice, const QString& value, const QString& label,
                       const PageEnv& env);

}  // namespace config
