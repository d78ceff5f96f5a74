/*
 * Translates between the texts the port dialogs show and the comma-separated descriptors the
 * device layer parses. Building does not validate: whatever was typed goes into the text, and
 * DescriptorProblem then judges the result. Splitting is for refilling a dialog and gives up when
 * the number of parts does not fit. The caption and letter tables serve both directions and also
 * supply the parity and flow lists, so list and descriptor cannot drift apart.
 */
#include "ports/PortDescriptors.h"

#include <algorithm>

#include "ports/PortKinds.h"
#include "platform/device/NamedPorts.h"
#include "platform/device/PortDescriptor.h"
#include "platform/device/SerialListing.h"

namespace ports {
namespace {

struct LetterRow {
  const char* caption;
  const char* letter;
};
// Captions first-match when a letter is read back, so Even comes before Mark and Space.
constexpr LetterRow kParityLetters[] = {{"None", "n"}, {"Odd", "o"}, {"Even", "e"}, {"Mark", "e"}, {"Space", "e"}};
constexpr LetterRow kFlowLetters[] = {{"None", "n"}, {"RTS/CTS", "c"}, {"Xon/Xoff", "x"}};

// An unlisted caption passes through unchanged. That includes the empty one of a list without
// selection, which BuildSerialDescriptor then leaves out.
template <size_t N>
QString CaptionToLetter(const LetterRow (&rows)[N], const QString& caption) {
  for (const LetterRow& row : rows) {
    if (caption == QLatin1String(row.caption)) return QLatin1String(row.letter);
  }
  return caption;
}

// The first matching row wins, so a parity stored as "Mark" became "e" and comes back as "Even".
template <size_t N>
QString LetterToCaption(const LetterRow (&rows)[N], const QString& letter) {
  for (const LetterRow& row : rows) {
    if (letter == QLatin1String(row.letter)) return QLatin1String(row.caption);
  }
  return letter;
}

template <size_t N>
QStringList Captions(const LetterRow (&rows)[N]) {
  QStringList captions;
  for (const LetterRow& row : rows) captions << QLatin1String(row.caption);
  return captions;
}

QList<PortChoice> Choices(const QList<platform::device::NamedPort>& ports) {
  QList<PortChoice> choices;
  for (const auto& port : ports)
    choices.append({port.name, platform::device::PortCaption(port.name, port.device, port.product), port.path});
  return choices;
}

}  // namespace

QString BuildNetDescriptor(const NetFields& fields) {
  QStringList octets(fields.octets.begin(), fields.octets.end());
  return QStringLiteral("NET,") + octets.join(u'.') + u',' + fields.tcpPort.trimmed();
}

std::optional<NetFields> SplitNetDescriptor(const QString& descriptor) {
  const QStringList parts = descriptor.split(u',');
  // split keeps empty parts, so a descriptor ending in a comma still has three and yields an empty
  // TCP port.
  if (parts.size() != 3) return std::nullopt;
  const QStringList pieces = parts[1].split(u'.');
  if (pieces.size() < 4) return std::nullopt;
  NetFields fields;
  for (int i = 0; i < 4; ++i) fields.octets[static_cast<size_t>(i)] = pieces[i];
  fields.tcpPort = parts[2];
  return fields;
}

QList<PortChoice> ComPortChoices() { return Choices(platform::device::ComPorts()); }

const QStringList& BaudRateItems() {
  static const QStringList items = {"1200",  "2400",  "4800",  "9600",   "14400",  "19200",
                                    "38400", "57600", "115200", "230400", "460800", "921600"};
  return items;
}

const QStringList& DataBitsItems() {
  static const QStringList items = {"7", "8"};
  return items;
}

const QStringList& ParityItems() {
  static const QStringList items = Captions(kParityLetters);
  return items;
}

const QStringList& StopBitsItems() {
  static const QStringList items = {"1", "1.5", "2"};
  return items;
}

const QStringList& FlowControlItems() {
  static const QStringList items = Captions(kFlowLetters);
  return items;
}

// "COM1:", 9600, None, 8, 1 and RTS/CTS give "COM1,9600,n,8,1,c". Empty options vanish without
// leaving a comma, so such a text has fewer than six parts and SplitSerialDescriptor will not take
// it.
QString BuildSerialDescriptor(const SerialFields& fields) {
  QString port = fields.port;
  if (const qsizetype colon = port.indexOf(u':'); colon >= 0) port.remove(colon, 1);
  QString text = port + u',' + fields.baudRate;
  const QString options[] = {CaptionToLetter(kParityLetters, fields.parity), fields.dataBits, fields.stopBits,
                             CaptionToLetter(kFlowLetters, fields.flowControl)};
  for (const QString& option : options) {
    if (!option.isEmpty()) text += u',' + option;
  }
  return text;
}

std::optional<SerialFields> SplitSerialDescriptor(const QString& descriptor) {
  const QStringList parts = descriptor.split(u',');
  // With fewer parts there is no telling by position which option was left out.
  if (parts.size() != 6) return std::nullopt;
  return SerialFields{parts[0], parts[1], LetterToCaption(kParityLetters, parts[2]), parts[3], parts[4],
                      LetterToCaption(kFlowLetters, parts[5])};
}

// Checks the cheap case first: if the name still leads to the shown path, nothing has changed.
// Otherwise the path is searched among all serial devices, so a device that merely moved from COM1
// to COM3 does not count as gone.
bool ShownComDeviceGone(const QString& name, const QString& shown) {
  if (shown.isEmpty()) return false;
  const int n = platform::device::PortNumber(name, QStringLiteral("COM"), platform::device::kComPortCount);
  // The n > 0 test comes first because at(n - 1) needs a valid index; a name that is no COM port
  // goes straight to the device search.
  if (n > 0 && platform::device::ComPorts().at(n - 1).path == shown) return false;
  const QList<platform::device::SerialDevice> devices = platform::device::ListSerialDevices();
  return std::none_of(devices.cbegin(), devices.cend(),
                      [&](const platform::device::SerialDevice& device) { return device.path == shown; });
}

QList<PortChoice> LptChoices() { return Choices(platform::device::LptPorts()); }

// Parsing comes first, so a malformed text gets the parser's reason, and only a well-formed one is
// compared by kind. A valid serial descriptor passed with the network kind is therefore reported
// as the wrong kind of port.
QString DescriptorProblem(const QString& descriptor, int kind) {
  QString why;
  if (!platform::device::ParsePortDescriptor(descriptor, &why)) return why;
  if (KindOfDescriptor(descriptor) != kind)
    return QStringLiteral("not a %1 port: %2").arg(PortTypeIndexToText(kind), descriptor);
  return {};
}

}  // namespace ports
