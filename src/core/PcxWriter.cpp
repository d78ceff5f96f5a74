/*
 * Produces the header and the coded rows separately, so a caller can send an image one row at a
 * time. No run crosses a row, because EncodePcxRow sees only the row it is given.
 */
#include "core/PcxWriter.h"

#include <QtEndian>


namespace core {

namespace {

constexpr int kHeaderSize = 128;
// The count shares its byte with the two flag bits, which leaves six bits.
constexpr int kMaxRun = 63;
constexpr unsigned char kRunFlag = 0xC0;

void PutUInt16(QByteArray& bytes, int offset, int value) {
  qToLittleEndian(static_cast<quint16>(value), bytes.data() + offset);
}

}  // namespace

int PcxBytesPerLine(int width) { return (width + 7) / 8; }

QByteArray PcxHeader(int width, int height) {
  QByteArray header(kHeaderSize, '\0');
  header[0] = 0x0A;  // manufacturer
  header[1] = 5;     // version
  header[2] = 1;     // run-length coding
  header[3] = 1;     // bits per pixel
  // The window stores its last column and row, inclusive: a width of 100 is written as 99.
  PutUInt16(header, 8, width - 1);
  PutUInt16(header, 10, height - 1);
  // The resolution fields repeat the window's extent; readers of this file expect it so.
  PutUInt16(header, 12, width - 1);
  PutUInt16(header, 14, height - 1);
  header[65] = 1;  // planes
  PutUInt16(header, 66, PcxBytesPerLine(width));
  return header;
}

QByteArray EncodePcxRow(const QByteArray& row) {
  QByteArray out;
  out.reserve(row.size() * 2);
  for (qsizetype i = 0; i < row.size();) {
    const auto value = static_cast<unsigned char>(row[i]);
    int run = 1;
    while (i + run < row.size() && run < kMaxRun && static_cast<unsigned char>(row[i + run]) == value) ++run;
    // A lone byte from 0xC0 up also needs a count, or a reader would take it for one. FF FF FF 00
    // becomes C3 FF 00.
    if (run > 1 || value >= kRunFlag) out.append(static_cast<char>(kRunFlag | run));
    out.append(static_cast<char>(value));
    i += run;
  }
  return out;
}

}  // namespace core
