#pragma once
// The reasons the pages give for a value they refuse to send, in the current
// language (an English text when the language file has none).
#include <QString>

namespace config {

// A text longer than the printer's field of Size bytes.
QString TextTooLongText(int size);
// A text holding a double quote, CR or LF; it names no value, so it may stand
// for a password.
QString UnsendableTextText();
// A text the ANSI code page cannot hold whole.
QString TextNotInCodePageText();
// An octet of an IPv4 address that is not a whole number from 0 to 255.
QString OctetRangeText(const QString& octet);
// A pair of a MAC address that is not a hexadecimal byte.
QString MacByteText(const QString& pair);
// A TCP port that is not a whole number from 1 to 65535.
QString PortRangeText(const QString& port);
// A text that is no IPv6 address.
QString Ipv6AddressText(const QString& address);
// A number outside what the printer's field holds.
QString NumberRangeText(const QString& number, qint64 min, qint64 max);

}  // namespace config
