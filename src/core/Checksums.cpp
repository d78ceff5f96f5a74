#include "core/Checksums.h"

#include <cstring>

#include <libdeflate.h>

#include <QRegularExpression>
#include <QStringList>


namespace core {

std::uint32_t Crc32Buf(const std::uint8_t* buf, std::size_t offset, std::size_t count) {
  // The standard CRC-32 inverts the seed on entry and the register on exit, so
  // seeding it with 0xFFFFFFFF starts the register at 0 and inverts the result,
  // as required. libdeflate's folds with the processor's carry-less multiply,
  // about three times zlib's speed on a firmware chunk.
  return libdeflate_crc32(0xFFFFFFFFU, buf + offset, count);
}

std::uint32_t Crc32Buf(const QByteArray& buf, std::size_t offset, std::size_t count) {
  return Crc32Buf(reinterpret_cast<const std::uint8_t*>(buf.constData()), offset, count);
}

std::uint32_t Crc32Standard(const std::uint8_t* buf, std::size_t count) {
  return libdeflate_crc32(0U, buf, count);
}

namespace {

// The four 16-bit lanes of a word added up.
std::uint32_t FoldLanes(std::uint64_t lanes) {
  return static_cast<std::uint32_t>((lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) +
                                    (lanes >> 48));
}

}  // namespace

std::uint16_t Sum16Buf(const std::uint8_t* buf, std::size_t count) {
  // Each 64-bit word adds its even and odd bytes into four 16-bit lanes, four
  // words at a time in independent accumulators; the compiler turns that into
  // wide vector adds. A lane gains at most 510 a word, so the lanes are folded
  // into the 32-bit sum every 128 words, before one could carry into the next.
  constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  constexpr std::size_t kWords = 4;
  constexpr std::size_t kStride = kWords * sizeof(std::uint64_t);
  constexpr std::size_t kBlock = 128 * kStride;
  std::uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    std::uint64_t lanes[kWords] = {};
    for (std::size_t at = i; at < i + kBlock; at += kStride) {
      for (std::size_t k = 0; k < kWords; ++k) {
        std::uint64_t word = 0;
        std::memcpy(&word, buf + at + k * sizeof word, sizeof word);
        lanes[k] += (word & kLowBytes) + ((word >> 8) & kLowBytes);
      }
    }
    for (const std::uint64_t l : lanes) sum += FoldLanes(l);
  }
  for (; i < count; ++i) sum += buf[i];
  return static_cast<std::uint16_t>(sum);
}

std::uint16_t Sum16Buf(const QByteArray& buf, std::size_t count) {
  return Sum16Buf(reinterpret_cast<const std::uint8_t*>(buf.constData()), count);
}

std::optional<QByteArray> ParseHexCommandText(const QString& text) {
  QString cleaned = text;
  cleaned.remove(QStringLiteral("0x"));
  cleaned.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  cleaned.replace(u',', u' ');
  const QStringList tokens = cleaned.split(u' ', Qt::SkipEmptyParts);
  QByteArray bytes;
  bytes.reserve(tokens.size());
  static const QRegularExpression hexToken(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
  for (const QString& token : tokens) {
    bool ok = hexToken.match(token).hasMatch();
    const qulonglong value = ok ? token.toULongLong(&ok, 16) : 0;
    if (!ok) return std::nullopt;
    bytes.append(static_cast<char>(value & 0xFF));
  }
  return bytes;
}

Notice HexCommandError() { return Notice::ErrorLiteral(QStringLiteral("Command Error!")); }

int HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return 0;
}

std::int32_t IntPower(std::int32_t base, int exp) {
  std::uint32_t result = 1;
  for (int i = 0; i < exp; ++i) result *= static_cast<std::uint32_t>(base);
  return static_cast<std::int32_t>(result);
}

std::int32_t HexTextToInt(const QString& text) {
  const QString digits = text.trimmed().toUpper();
  std::uint32_t result = 0;
  const int len = static_cast<int>(digits.size());
  for (int i = 0; i < len; ++i)
    result += static_cast<std::uint32_t>(HexDigitValue(digits[i])) *
              static_cast<std::uint32_t>(IntPower(16, len - 1 - i));
  return static_cast<std::int32_t>(result);
}

}  // namespace core
