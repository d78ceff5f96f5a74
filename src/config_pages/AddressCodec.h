#pragma once
// The network addresses of the interface pages between the printer's bytes
// and the edits: IPv4 addresses, masks and gateways as four octets (the byte
// order is per model and parameter), MAC addresses as six hexadecimal pairs.
// A text reply is split into the edits only when it has the expected shape.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace config {

enum class OctetOrder {
  FirstOctetFirst,  // byte 0 is the first octet
  LastOctetFirst,   // byte 0 is the fourth octet
};

inline constexpr int kAddressOctets = 4;
inline constexpr int kMacBytes = 6;
inline constexpr int kIpv6PrefixMax = 128;

// "a.b.c.d" from the four bytes of an address.
QString AddressFromBytes(const QByteArray& bytes, OctetOrder order);
// The four bytes of the octet texts (trimmed, decimal 0 to 255); nothing, with
// the reason in Error, when an octet is not such a number.
std::optional<QByteArray> AddressToBytes(const QStringList& octets, OctetOrder order, QString* error);
// The reason the first octet that is not a number from 0 to 255 is refused;
// empty when all four are.
QString OctetError(const QStringList& octets);
// The octets of a dotted reply: the first four pieces when the text is at
// least seven characters long and has four pieces or more.
std::optional<QStringList> SplitAddress(const QString& text);

// "AA:BB:CC:DD:EE:FF" from six bytes (two upper-case digits each).
QString MacFromBytes(const QByteArray& bytes);
// The six bytes of the pair texts (trimmed, hexadecimal 00 to FF); nothing,
// with the reason in Error, when a pair is not such a byte.
std::optional<QByteArray> MacToBytes(const QStringList& pairs, QString* error);
// The pairs of a MAC reply: exactly 17 characters in six pieces between ":".
std::optional<QStringList> SplitMac(const QString& text);

// An IPv6 address in its text form: eight groups of one to four hexadecimal
// digits between ":", one "::" standing for a run of zero groups, and a dotted
// IPv4 address in place of the last two groups.
bool IsIpv6Address(const QString& text);
// An IPv6 prefix length: a whole number from 0 to kIpv6PrefixMax.
bool IsIpv6PrefixLength(const QString& text);

}  // namespace config
