/*
 * Writes bytes as upper-case hex, with BytesToHexSpacedN and DumpBytesHex formatting byte by byte
 * through ByteToHex2.
 */
#include "core/HexText.h"

#include <algorithm>

namespace core {

// Two digits are the minimum, not a limit: 10 gives "0A", 256 gives "100".
QString ByteToHex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

QString BytesToHexSpaced(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

QString BytesToHexSpacedN(const QByteArray& bytes, int count) {
  QString text;
  const int n = std::min<int>(count, static_cast<int>(bytes.size()));
  text.reserve(n * 3);
  // Where char is signed, a byte from 0x80 up would turn negative without the cast.
  for (int i = 0; i < n; ++i) text += ByteToHex2(static_cast<unsigned char>(bytes[i])) + u' ';
  return text;
}

QString BytesToHexSpacedT(const QByteArray& bytes) {
  return BytesToHexSpacedN(bytes, static_cast<int>(bytes.size()));
}

QString DumpBytesHex(const QByteArray& bytes, int start, int count) {
  QString out;
  // Indexes count from the array's start: for 01 02 AB CD, start 2 and count 2 give ",2:AB,3:CD".
  for (int i = start; i < start + count && i < bytes.size(); ++i)
    out += QStringLiteral(",%1:").arg(i) + ByteToHex2(static_cast<unsigned char>(bytes[i]));
  return out;
}

}  // namespace core
