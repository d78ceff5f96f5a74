#include "config_pages/AddressCodec.h"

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
  if (!ok || t.startsWith(u'-') || t.startsWith(u'+') || value > kOctetMax) return std::nullopt;
  return value;
}

constexpr int kIpv6Groups = 8;
constexpr int kIpv6GroupDigits = 4;
constexpr int kOctetDigits = 3;

bool AllOf(QStringView text, bool (*accepted)(char16_t)) {
  for (QChar c : text)
    if (!accepted(c.unicode())) return false;
  return true;
}
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsHexDigit(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool IsDottedIpv4(QStringView text) {
  const QList<QStringView> octets = text.split(u'.');
  if (octets.size() != kAddressOctets) return false;
  for (QStringView octet : octets)
    if (octet.isEmpty() || octet.size() > kOctetDigits || !AllOf(octet, IsDigit) || octet.toInt() > kOctetMax)
      return false;
  return true;
}

// Adds the groups of one side of "::" (or of the whole address) to Count;
// only the last side may end in a dotted IPv4 address.
bool CountIpv6Groups(QStringView side, bool last, int& count) {
  if (side.isEmpty()) return true;
  const QList<QStringView> groups = side.split(u':');
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const QStringView group = groups[i];
    if (last && i == groups.size() - 1 && group.contains(u'.')) {
      if (!IsDottedIpv4(group)) return false;
      count += 2;
    } else if (group.isEmpty() || group.size() > kIpv6GroupDigits || !AllOf(group, IsHexDigit)) {
      return false;
    } else {
      ++count;
    }
  }
  return true;
}

QByteArray InOrder(QByteArray bytes, OctetOrder order) {
  if (order == OctetOrder::LastOctetFirst) std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

}  // namespace

QString AddressFromBytes(const QByteArray& bytes, OctetOrder order) {
  QStringList octets;
  for (char b : InOrder(bytes.left(kAddressOctets), order)) octets << QString::number(static_cast<quint8>(b));
  return octets.join(u'.');
}

std::optional<QByteArray> AddressToBytes(const QStringList& octets, OctetOrder order, QString* error) {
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
  const QStringView view(text);
  const qsizetype gap = view.indexOf(u"::");
  int count = 0;
  if (gap < 0) return CountIpv6Groups(view, true, count) && count == kIpv6Groups;
  if (view.indexOf(u"::", gap + 1) >= 0) return false;
  return CountIpv6Groups(view.left(gap), false, count) && CountIpv6Groups(view.mid(gap + 2), true, count) &&
         count < kIpv6Groups;
}

bool IsIpv6PrefixLength(const QString& text) {
  return !text.isEmpty() && text.size() <= kOctetDigits && AllOf(text, IsDigit) && text.toInt() <= kIpv6PrefixMax;
}

}  // namespace config
