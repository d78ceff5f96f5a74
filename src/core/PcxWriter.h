#pragma once
// The PCX form of a one-bit image that the label downloads send: a 128-byte
// header and each row run-length coded on its own. White pixels are 1 bits.
#include <QByteArray>

namespace core {

// Bytes per row: (width + 7) / 8.
int PcxBytesPerLine(int width);
QByteArray PcxHeader(int width, int height);
// Runs of equal bytes (at most 63) and single bytes from 0xC0 up are written as
// 0xC0 | count followed by the byte; other single bytes stand for themselves.
QByteArray EncodePcxRow(const QByteArray& row);

}  // namespace core
