/*
 * Turns descriptor text into a PortDescriptor: the text is split at its commas and the first field
 * selects the parser that gets all the fields. A parser fills the descriptor as it goes and may
 * fail halfway, so ParsePortDescriptor hands the result out only on success. COM and LPT names are
 * looked up through NamedPorts.h during the parse, so the same text can give another device path
 * later. NamedPorts.cpp in turn checks its settings with IsAllowedDevicePath, the rule a serial
 * path typed here must also meet.
 */
#include "platform/device/PortDescriptor.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/device/NamedPorts.h"

namespace platform::device {
namespace {

constexpr int kMinBaud = 50;
constexpr int kMaxBaud = 4000000;

// Returns false so that a parser can give its reason and leave in one statement; a caller that
// passed no error string just loses the reason.
bool Fail(QString* error, const QString& why) {
  if (error != nullptr) *error = why;
  return false;
}

// Positive decimal number made of digits only (no sign, no blanks).
std::optional<int> Digits(const QString& text, int max, int min = 1) {
  // Seven digits hold kMaxBaud, the largest limit used here, and keep toInt from overflowing.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,7}$"));
  if (!digits.match(text).hasMatch()) return std::nullopt;
  const int value = text.toInt();
  if (value < min || value > max) return std::nullopt;
  return value;
}

bool ParseNet(const QStringList& parts, PortDescriptor& d, QString* error) {
  if (parts.size() < 2 || parts.size() > 3) return Fail(error, QStringLiteral("expected NET,address[,port]"));
  const QString address = parts[1].trimmed();
  const QStringList octets = address.split(u'.');
  QStringList normal;
  for (const QString& octet : octets) {
    const auto value = Digits(octet, 255, 0);
    if (!value || octet.size() > 3) break;
    normal << QString::number(*value);
  }
  if (octets.size() != 4 || normal.size() != 4)
    return Fail(error, QStringLiteral("not an IPv4 address: %1").arg(address));
  d.kind = PortDescriptor::Kind::Net;
  d.host = normal.join(u'.');
  d.tcpPort = kDefaultTcpPort;
  if (parts.size() == 3) {
    const auto port = Digits(parts[2].trimmed(), 65535);
    if (!port) return Fail(error, QStringLiteral("not a TCP port: %1").arg(parts[2]));
    d.tcpPort = static_cast<quint16>(*port);
  }
  return true;
}

// The optional serial fields: each token fills the first remaining slot, in the
// order parity, data bits, stop bits, flow, that accepts it.
bool ParseSerialOptions(const QStringList& tokens, SerialSettings& s, QString* error) {
  // Kept across tokens and never moved back, which is what tells the two meanings of "n" apart. In
  // "n,8,1,n" the first is parity and the last is flow; in "1,n" the "1" uses up the slots through
  // stop bits, so "n" is flow. "8,e" fails because the parity slot has already been passed, and an
  // empty token fails because no slot accepts it.
  int slot = 0;
  for (const QString& raw : tokens) {
    const QString t = raw.trimmed().toLower();
    bool taken = false;
    while (slot < 4 && !taken) {
      switch (slot++) {
        case 0:
          if (t == u"n" || t == u"o" || t == u"e") {
            s.parity = t == u"n" ? Parity::None : (t == u"o" ? Parity::Odd : Parity::Even);
            taken = true;
          }
          break;
        case 1:
          if (t == u"5" || t == u"6" || t == u"7" || t == u"8") {
            s.dataBits = t.toInt();
            taken = true;
          }
          break;
        case 2:
          // 1.5 stop bits has no termios setting; two stop bits is the nearest.
          if (t == u"1" || t == u"1.5" || t == u"2") {
            s.stopBits = t == u"1" ? 1 : 2;
            taken = true;
          }
          break;
        default:
          if (t == u"n" || t == u"c" || t == u"x") {
            s.flow = t == u"n" ? FlowControl::None : (t == u"c" ? FlowControl::RtsCts : FlowControl::XonXoff);
            taken = true;
          }
          break;
      }
    }
    if (!taken) return Fail(error, QStringLiteral("unexpected serial option: %1").arg(raw));
  }
  return true;
}

// The device a port name stands for now; false (with the reason) when its
// setting cannot serve.
bool TakeNamedPort(const NamedPort& port, PortDescriptor& d, QString* error) {
  if (!port.error.isEmpty()) return Fail(error, port.error);
  // The table's spelling, not the typed one: "com03" gives "COM3".
  d.portName = port.name;
  d.devicePath = port.path;
  return true;
}

bool ParseSerial(const QStringList& parts, PortDescriptor& d, QString* error) {
  const QString name = parts[0].trimmed();
  // PortNumber returns 0 or 1..kComPortCount, and ComPorts holds that many entries, so n - 1 is a
  // valid index.
  if (const int n = PortNumber(name, QStringLiteral("COM"), kComPortCount); n > 0) {
    if (!TakeNamedPort(ComPorts().at(n - 1), d, error)) return false;
  } else if (IsAllowedDevicePath(name)) {
    // A path keeps its typed case. The dispatch ignores case but IsAllowedDevicePath does not, so
    // "/DEV/ttyS0" gets this far and is refused.
    d.portName = name;
    d.devicePath = name;
  } else {
    return Fail(error, QStringLiteral("not a serial port: %1").arg(name));
  }
  if (parts.size() < 2) return Fail(error, QStringLiteral("the baud rate is missing"));
  const auto baud = Digits(parts[1].trimmed(), kMaxBaud);
  // Digits has only checked for 1..kMaxBaud, so a rate such as 49 is turned down here.
  if (!baud || *baud < kMinBaud) return Fail(error, QStringLiteral("not a baud rate: %1").arg(parts[1]));
  d.kind = PortDescriptor::Kind::Serial;
  d.serial = SerialSettings{};
  d.serial.baud = *baud;
  // With only a name and a rate there are no tokens, and the defaults of SerialSettings stand.
  return ParseSerialOptions(parts.mid(2), d.serial, error);
}

bool ParseUsb(const QStringList& parts, PortDescriptor& d, QString* error) {
  d.kind = PortDescriptor::Kind::Usb;
  if (parts.size() == 1) return true;
  static const QRegularExpression usbLp(QStringLiteral("^(/dev/usb/)?(lp[0-9]{1,3})$"));
  // A USB port path as sysfs names the interface: bus-port[.port...]:config.interface.
  static const QRegularExpression usbPort(
      QStringLiteral("^port-([0-9]{1,3}-[0-9]{1,3}(\\.[0-9]{1,3}){0,6}:[0-9]{1,3}\\.[0-9]{1,3})$"));
  // With more than two fields the value stays empty and matches neither pattern, so "USB,lp0,x"
  // ends in the error below.
  const QString value = parts.size() == 2 ? parts[1].trimmed() : QString();
  // "port-1-1.2:1.0" stores "1-1.2:1.0" and leaves devicePath empty, since the lp number is not
  // known from the text.
  if (const auto port = usbPort.match(value); port.hasMatch()) {
    d.usbPort = port.captured(1);
    d.portName = QStringLiteral("USB ") + d.usbPort;
    return true;
  }
  const auto match = usbLp.match(value);
  if (!match.hasMatch())
    return Fail(error, QStringLiteral("not a USB printer device: %1").arg(parts.mid(1).join(u',')));
  // The second capture is the bare "lp1" whether or not the folder was typed, so both spellings
  // give equal descriptors.
  d.devicePath = QStringLiteral("/dev/usb/") + match.captured(2);
  d.portName = d.devicePath;
  return true;
}

bool ParseParallel(const QStringList& parts, PortDescriptor& d, QString* error) {
  const int n = PortNumber(parts[0].trimmed(), QStringLiteral("LPT"), kLptPortCount);
  // A parallel port takes no options; even "LPT1," is refused, because the split yields an empty
  // second field.
  if (n == 0 || parts.size() != 1) return Fail(error, QStringLiteral("not a parallel port: %1").arg(parts.join(u',')));
  d.kind = PortDescriptor::Kind::Parallel;
  return TakeNamedPort(LptPorts().at(n - 1), d, error);
}

}  // namespace

bool IsAllowedDevicePath(const QString& path) {
  // The characters udev leaves in the names of its links (/dev/serial/by-id/...):
  // these ASCII ones, and the letters beyond ASCII an adapter's own name holds.
  static const QRegularExpression safe(QStringLiteral("^/dev/(?:[A-Za-z0-9_./:+#=@-]|[^\\x00-\\x9F])+$"));
  // The pattern lets dots and slashes through, so the cleanPath comparison is what keeps a path
  // under /dev: "/dev/../tmp/x" cleans to "/tmp/x" and differs. It also refuses a trailing slash.
  return safe.match(path).hasMatch() && QDir::cleanPath(path) == path;
}

std::optional<PortDescriptor> ParsePortDescriptor(const QString& text, QString* error) {
  // The split yields at least one field even for empty text, so parts[0] exists.
  const QStringList parts = text.split(u',');
  // Upper case serves only to choose the parser; the parsers get the fields as typed.
  const QString head = parts[0].trimmed().toUpper();
  PortDescriptor d;
  bool ok = false;
  if (head == u"NET")
    ok = ParseNet(parts, d, error);
  else if (head == u"USB")
    ok = ParseUsb(parts, d, error);
  else if (head.startsWith(u"LPT"))
    ok = ParseParallel(parts, d, error);
  else if (head.startsWith(u"COM") || head.startsWith(u"/DEV/"))
    ok = ParseSerial(parts, d, error);
  else
    ok = Fail(error, QStringLiteral("unknown port descriptor: %1").arg(text));
  if (!ok) return std::nullopt;
  return d;
}

}  // namespace platform::device
