#pragma once
// Port descriptors: the only way a text (typed by the user or read from a
// settings file) names a device. Accepted forms:
//   NET,a.b.c.d[,port]                       TCP to an IPv4 address, port 9100 by default
//   COMn,baud[,parity][,data][,stop][,flow]  serial; COMn stands for the device
//                                            NamedPorts.h gives it (the setting
//                                            [Serial] COMn, else the machine's n-th
//                                            serial device); an absolute path under
//                                            /dev may stand in place of COMn
//   USB | USB,<device>                       USB printer class: the first /dev/usb/lp*,
//                                            or the one named ("lp1" or "/dev/usb/lp1")
//   LPTn                                     parallel port n (1..4): the setting
//                                            [Parallel] LPTn, else /dev/lp<n-1>
// A COMn that no device stands for (no setting, fewer serial devices) is still
// a descriptor: opening it says that the device is not there.
// Serial options come in the order shown, each may be left out: parity n/o/e,
// data bits 5..8, stop bits 1 or 2, flow n (none), c (RTS/CTS) or x (XON/XOFF).
#include <QString>
#include <optional>

namespace platform::device {

enum class Parity { None, Odd, Even };
enum class FlowControl { None, RtsCts, XonXoff };

inline constexpr quint16 kDefaultTcpPort = 9100;

struct SerialSettings {
  int baud = 9600;
  Parity parity = Parity::None;
  int dataBits = 8;
  int stopBits = 1;
  FlowControl flow = FlowControl::None;
  bool operator==(const SerialSettings&) const = default;
};

struct PortDescriptor {
  enum class Kind { Net, Serial, Usb, Parallel };
  Kind kind = Kind::Usb;
  QString devicePath;  // serial and parallel: empty when no device stands for the name;
                       // USB: empty means the first device found
  QString portName;    // serial, parallel, named USB: the name the text gave ("COM3", "/dev/ttyUSB0")
  QString usbPort;     // USB by port: the port path of the printer meant ("1-1.2:1.0"), whatever lpN it has now
  QString host;        // net: dotted IPv4 address
  quint16 tcpPort = kDefaultTcpPort;
  SerialSettings serial;
  bool operator==(const PortDescriptor&) const = default;
};

// nullopt when the text is not a descriptor; error says why.
std::optional<PortDescriptor> ParsePortDescriptor(const QString& text, QString* error = nullptr);

// A device path a descriptor or a setting may name: absolute, under /dev/,
// already in canonical form (no "." or ".." parts, no doubled slashes).
bool IsAllowedDevicePath(const QString& path);

}  // namespace platform::device
