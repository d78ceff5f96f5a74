#include "core/HexText.h"

#include <algorithm>

namespace core {

QString ByteToHex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

QString BytesToHexSpaced(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

QString BytesToHexSpacedN(const QByteArray& bytes, int count) {
  QString text;
  const int n = std::min<int>(count, static_cast<int>(bytes.size()));
  text.reserve(n * 3);
  for (int i = 0; i < n; ++i) text += ByteToHex2(static_cast<unsigned char>(bytes[i])) + u' ';
  return text;
}

QString BytesToHexSpacedT(const QByteArray& bytes) {
  return BytesToHexSpacedN(bytes, static_cast<int>(bytes.size()));
}

QString CharsToHexSpaced(const QString& text) {
  QString out;
  for (QChar c : text) out += ByteToHex2(c.unicode()) + u' ';
  return out;
}

QString DumpBytesHex(const QByteArray& bytes, int start, int count) {
  QString out;
  for (int i = start; i < start + count && i < bytes.size(); ++i)
    out += QStringLiteral(",%1:").arg(i) + ByteToHex2(static_cast<unsigned char>(bytes[i]));
  return out;
}

std::int64_t HexToIntPrefixed(const QString& text, bool* ok) {
  QString t = text.trimmed();
  if (t.startsWith(u'$')) t.remove(0, 1);
  else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) t.remove(0, 2);
  bool converted = false;
  const std::int64_t value = t.toLongLong(&converted, 16);
  if (ok != nullptr) *ok = converted;
  return converted ? value : 0;
}

}  // namespace core
