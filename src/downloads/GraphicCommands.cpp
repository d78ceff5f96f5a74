/*
 * Turns a one-bit raster, or an already encoded picture file, into the complete bytes of a graphic
 * download command. The builders only assemble memory and send nothing. A row may end in fill bits
 * beyond the image width; the ZPL and TSPL builders first set them to 1, and ZPL then inverts
 * everything, so they leave as 0 there. The TSPL command also uses the header and row-flip helpers
 * below.
 */
#include "downloads/GraphicCommands.h"

#include <algorithm>
#include <cstring>

#include "core/MonoRaster.h"
#include "core/PcxWriter.h"

namespace downloads {

namespace {

// The mask of the fill bits in a row's last byte; 0 when the width fills it.
uchar FillMask(int width) { return width % 8 == 0 ? 0 : static_cast<uchar>(0xFF >> (width % 8)); }

QByteArray Quoted(const QByteArray& name) { return '"' + name + '"'; }

}  // namespace

QByteArray ZplGraphicCommand(const QByteArray& name, const core::MonoRaster& raster) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const qsizetype total = qsizetype(raster.rowBytes) * raster.height;
  QByteArray head = "^XA\r\n~DGE:" + name + ',' + QByteArray::number(total) + ',' +
                    QByteArray::number(raster.rowBytes) + ',';
  // The size is two hex digits for each raster byte plus the five bytes of the closing "^XZ" CR
  // LF. The digits are written through a bare pointer, so a change to the trailer or the digit
  // format must change this sum too.
  QByteArray out(head.size() + total * 2 + 5, Qt::Uninitialized);  // every byte is written below
  std::memcpy(out.data(), head.constData(), static_cast<size_t>(head.size()));
  char* hex = out.data() + head.size();
  const uchar fill = FillMask(raster.width);
  for (int y = 0; y < raster.height; ++y) {
    const uchar* row = raster.Row(y);
    for (int x = 0; x < raster.rowBytes; ++x) {
      uchar value = row[x];
      // With a width of 12 the mask is 0x0F: a last byte of 0xA0 becomes 0xAF, is inverted to 0x50
      // and goes out as "50".
      if (x == raster.rowBytes - 1) value |= fill;
      value = static_cast<uchar>(~value);
      *hex++ = kHex[value >> 4];
      *hex++ = kHex[value & 0x0F];
    }
  }
  std::memcpy(hex, "^XZ\r\n", 5);
  return out;
}

QByteArray DplImageCommand(const QByteArray& name, const QByteArray& bmpFile, const DplControlBytes& codes) {
  QByteArray out;
  out.reserve(name.size() + bmpFile.size() + 8);
  out += codes.soh;
  out += 'D';
  out += codes.stx;
  out += "IEB" + name;
  out += codes.cr;
  return out + bmpFile;
}

QByteArray EplGraphicCommand(const QByteArray& name, const QByteArray& pcx) {
  return "GM" + Quoted(name) + QByteArray::number(pcx.size()) + "\r\n" + pcx;
}

QByteArray TsplDownloadCommand(const QByteArray& name, const core::MonoRaster& raster, bool topDown) {
  const qsizetype total = qsizetype(raster.rowBytes) * raster.height;
  // A copy is edited, so the caller's raster keeps its own fill bits and row order.
  QByteArray data = raster.bits.left(total);
  if (const uchar fill = FillMask(raster.width)) {
    for (int y = 0; y < raster.height; ++y) {
      char& last = data[qsizetype(y) * raster.rowBytes + raster.rowBytes - 1];
      last = static_cast<char>(static_cast<uchar>(last) | fill);
    }
  }
  // The flip works out the row length from the width, so this relies on rowBytes being equal to
  // RasterRowBytes(width).
  if (!topDown) FlipBitmapRows(data, raster.width, raster.height);
  // The header states the width with its padding: 12 dots take 2 bytes a row and are declared as
  // 16. For 5 such rows the total is 10 and the announced size is 72.
  const auto paddedWidth = static_cast<std::uint32_t>(raster.rowBytes * 8);
  return "DOWNLOAD E," + Quoted(name) + ',' + QByteArray::number(total + kBmpHeaderSize) + ',' +
         BMPHeaderbyte(static_cast<std::uint32_t>(total), paddedWidth, static_cast<std::uint32_t>(raster.height)) +
         data;
}

QByteArray BMPHeaderbyte(std::uint32_t dataSize, std::uint32_t width, std::uint32_t height) {
  return core::MonoBmpHeaderBytes(dataSize, width, height);
}

void FlipBitmapRows(QByteArray& buffer, int width, int height) {
  const int rowBytes = core::RasterRowBytes(width);
  // A buffer too short for the stated size is left as it is, since swapping would run past its
  // end.
  if (height < 2 || buffer.size() < qsizetype(rowBytes) * height) return;
  char* bytes = buffer.data();
  // Swaps from both ends towards the middle: with 5 rows, 0 trades with 4 and 1 with 3, and row 2
  // stays.
  for (int i = 0; i < height / 2; ++i)
    std::swap_ranges(bytes + qsizetype(i) * rowBytes, bytes + qsizetype(i + 1) * rowBytes,
                     bytes + qsizetype(height - 1 - i) * rowBytes);
}

QByteArray EncodeRasterPcx(const core::MonoRaster& raster) {
  if (raster.IsNull()) return {};
  QByteArray out = core::PcxHeader(raster.width, raster.height);
  out.reserve(out.size() + raster.bits.size() * 2);
  // The row is wrapped without copying, which is valid because the raster outlives the call.
  for (int y = 0; y < raster.height; ++y)
    out += core::EncodePcxRow(QByteArray::fromRawData(reinterpret_cast<const char*>(raster.Row(y)), raster.rowBytes));
  return out;
}

}  // namespace downloads
