/*
 * Converts IPv4 and MAC addresses between raw bytes and text, and checks IPv6 text. Text is read
 * in two steps: SplitAddress or SplitMac cuts it into pieces by shape alone, then AddressToBytes
 * or MacToBytes checks the values and returns no bytes, with a message if asked for, when one
 * fails. The FromBytes functions report no errors; short input gives a shorter text.
 */
#include "config_pages/AddressCodec.h"

#include <arpa/inet.h>

#include <algorithm>

#include "config_pages/PageTexts.h"

namespace config {
namespace {

constexpr int kMinAddressText = 7;  // "0.0.0.0"
constexpr int kMacText = 17;        // six pairs and five colons
constexpr int kOctetMax = 255;

std::optional<int> Octet(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok || value < 0 || value > kOctetMax) return std::nullopt;
  return value;
}

std::optional<int> HexByte(const QString& text) {
  bool ok = false;
  const QString t = text.trimmed();
  const int value = t.toInt(&ok, 16);
  // toInt accepts a sign, so signs are refused by hand; "-1" would otherwise pass, as the upper
  // limit does not catch a negative value.
  if (!ok || t.startsWith(u'-') || t.startsWith(u'+') || value > kOctetMax) return std::nullopt;
  return value;
}

constexpr qsizetype kPrefixDigits = 3;  // "128"

bool AllDigits(QStringView text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QByteArray InOrder(QByteArray bytes, OctetOrder order) {
  if (order == OctetOrder::LastOctetFirst) std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

}  // namespace

QString AddressFromBytes(const QByteArray& bytes, OctetOrder order) {
  QStringList octets;
  // Without the cast, a byte of 0xC0 in a signed char would print as -64, not 192.
  for (char b : InOrder(bytes.left(kAddressOctets), order)) octets << QString::number(static_cast<quint8>(b));
  return octets.join(u'.');
}

std::optional<QByteArray> AddressToBytes(const QStringList& octets, OctetOrder order, QString* error) {
  // This check has to come first: it makes sure that each Octet result below holds a value before
  // it is dereferenced.
  const QString problem = OctetError(octets);
  if (!problem.isEmpty()) {
    if (error != nullptr) *error = problem;
    return std::nullopt;
  }
  QByteArray bytes;
  for (const QString& octet : octets) bytes += static_cast<char>(*Octet(octet));
  return InOrder(bytes, order);
}

QString OctetError(const QStringList& octets) {
  if (octets.size() != kAddressOctets) return OctetRangeText(octets.join(u'.'));
  for (const QString& octet : octets)
    if (!Octet(octet)) return OctetRangeText(octet);
  return {};
}

std::optional<QStringList> SplitAddress(const QString& text) {
  const QStringList pieces = text.split(u'.');
  if (text.size() < kMinAddressText || pieces.size() < kAddressOctets) return std::nullopt;
  // Pieces past the last octet are dropped, and the values are still unchecked; OctetError judges
  // them.
  return pieces.mid(0, kAddressOctets);
}

QString MacFromBytes(const QByteArray& bytes) {
  QStringList pairs;
  for (char b : bytes.left(kMacBytes))
    pairs << QStringLiteral("%1").arg(static_cast<quint8>(b), 2, 16, QLatin1Char('0')).toUpper();
  return pairs.join(u':');
}

std::optional<QByteArray> MacToBytes(const QStringList& pairs, QString* error) {
  QByteArray bytes;
  for (const QString& pair : pairs) {
    const auto value = HexByte(pair);
    if (!value) {
      if (error != nullptr) *error = MacByteText(pair);
      return std::nullopt;
    }
    bytes += static_cast<char>(*value);
  }
  // The count is checked last, so a bad pair is reported by itself and a wrong number of pairs
  // with the whole text.
  if (bytes.size() != kMacBytes) {
    if (error != nullptr) *error = MacByteText(pairs.join(u':'));
    return std::nullopt;
  }
  return bytes;
}

std::optional<QStringList> SplitMac(const QString& text) {
  const QStringList pieces = text.split(u':');
  if (text.size() != kMacText || pieces.size() != kMacBytes) return std::nullopt;
  return pieces;
}

bool IsIpv6Address(const QString& text) {
  // The C library's parser: hexadecimal groups, one "::" at most, an IPv4 tail.
  in6_addr parsed{};
  // A character beyond Latin-1 becomes '?', which the parser refuses; a NUL
  // would end the text early.
  return !text.contains(QChar(0)) && ::inet_pton(AF_INET6, text.toLatin1().constData(), &parsed) == 1;
}

bool IsIpv6PrefixLength(const QString& text) {
  // AllDigits passes an empty text, which toInt would turn into 0, hence the separate test. The
  // digit limit comes before toInt and keeps the number far from overflow.
  return !text.isEmpty() && text.size() <= kPrefixDigits && AllDigits(text) && text.toInt() <= kIpv6PrefixMax;
}

}  // namespace config
