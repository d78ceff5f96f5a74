#pragma once
// The descriptors the port dialogs build from their fields, the fields they
// show again for a remembered descriptor, and the check that a built descriptor
// names a port of the dialog's kind by the device layer's rules.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ports {

// --- network: "NET,a.b.c.d,port" ---
struct NetFields {
  std::array<QString, 4> octets;
  QString tcpPort;
};
// The octets as typed; the TCP port trimmed of blanks.
QString BuildNetDescriptor(const NetFields& fields);
// A descriptor of exactly three comma parts whose address has at least four
// dotted pieces (the first four are taken); nullopt otherwise.
std::optional<NetFields> SplitNetDescriptor(const QString& descriptor);

// A port name a dialog offers and what its list shows for it: the name, the
// device it stands for now and that device's product ("COM1: /dev/ttyUSB0
// (FT232R USB UART)"), or the name alone when no device stands for it. Path
// is what opens that device (empty for none): what a confirmed name is bound to.
struct PortChoice {
  QString name;
  QString caption;
  QString path;
  bool operator==(const PortChoice&) const = default;
};

// --- serial: "port,baud[,parity][,data][,stop][,flow]" ---
// The item lists of the serial dialog, in their order.
QList<PortChoice> ComPortChoices();  // COM1 .. COM256, read afresh from the machine
const QStringList& BaudRateItems();
const QStringList& DataBitsItems();
const QStringList& ParityItems();
const QStringList& StopBitsItems();
const QStringList& FlowControlItems();

// The texts shown by the six lists; an empty text is a list without selection.
struct SerialFields {
  QString port, baudRate, parity, dataBits, stopBits, flowControl;
  bool operator==(const SerialFields&) const = default;
};
// Port (its first ":" removed) and baud rate, then each non-empty option with
// parity and flow control as letters: parity n, o, e (Even, Mark and Space all
// give e), flow n, c (RTS/CTS), x (Xon/Xoff).
QString BuildSerialDescriptor(const SerialFields& fields);
// A descriptor of exactly six parts, in the order port, baud, parity, data
// bits, stop bits, flow; the letters turned back into list texts. A letter
// that names nothing stays as it is (no list holds it). nullopt for any other
// number of parts.
std::optional<SerialFields> SplitSerialDescriptor(const QString& descriptor);

// The device a serial list showed for a COM name (Shown, its path) is gone:
// the name stands for another device or none now, and the machine lists no
// serial device by that path any more. False when the list showed no device.
bool ShownComDeviceGone(const QString& name, const QString& shown);

// --- parallel ---
QList<PortChoice> LptChoices();  // LPT1 .. LPT4

// Why Descriptor cannot serve as a port of Kind (2..4): the device layer's
// reason, or a note that it names another kind. Empty when it can.
QString DescriptorProblem(const QString& descriptor, int kind);

}  // namespace ports
