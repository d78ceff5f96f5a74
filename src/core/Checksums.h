#pragma once
// The checksums the printers verify in download packets, and hex texts typed by
// the user turned into bytes or numbers.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/Notice.h"

namespace core {

// CRC-32 (reflected polynomial 0xEDB88320) with the register starting at 0 and
// the result inverted: "123456789" gives 0xD202D277. The printers use this form.
std::uint32_t Crc32Buf(const std::uint8_t* buf, std::size_t offset, std::size_t count);
std::uint32_t Crc32Buf(const QByteArray& buf, std::size_t offset, std::size_t count);
// The common CRC-32 (register starting at 0xFFFFFFFF): "123456789" gives 0xCBF43926.
std::uint32_t Crc32Standard(const std::uint8_t* buf, std::size_t count);
// Sum of the bytes modulo 2^16.
std::uint16_t Sum16Buf(const std::uint8_t* buf, std::size_t count);
std::uint16_t Sum16Buf(const QByteArray& buf, std::size_t count);

// The bytes written in a hex text ("0x1B 0x1C,26" and CR LF separated tokens,
// each token's low 8 bits). A token that is not hexadecimal gives no bytes at
// all (nullopt), so nothing half-converted is ever sent; the caller tells
// HexCommandError.
std::optional<QByteArray> ParseHexCommandText(const QString& text);
// What the user is told of a hex text that does not parse: "Command Error!".
Notice HexCommandError();

// Hex text to a 32-bit integer; characters that are not hex digits count as 0 and
// more than eight digits wrap.
std::int32_t HexTextToInt(const QString& text);
int HexDigitValue(QChar c);
std::int32_t IntPower(std::int32_t base, int exp);

}  // namespace core
