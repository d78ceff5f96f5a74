#pragma once
// Image files made byte by byte, for the tests of the image limits: a BMP
// header that claims any size in a few bytes, and uniform PNG and BMP files of
// any size made without the picture ever being in memory.
#include <zlib.h>

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <cstdint>

namespace testenv {

namespace detail {

inline void AppendLe(QByteArray& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void AppendBe32(QByteArray& bytes, std::uint32_t value) {
  for (int i = 3; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void AppendPngChunk(QByteArray& png, const char* type, const QByteArray& data) {
  AppendBe32(png, static_cast<std::uint32_t>(data.size()));
  const QByteArray typed = QByteArray(type, 4) + data;
  png += typed;
  AppendBe32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                                   static_cast<uInt>(typed.size()))));
}

// A BMP file and information header (54 bytes) for Bits per pixel, with
// PaletteEntries grey levels from black to white behind it.
inline QByteArray BmpHead(std::int32_t width, std::int32_t height, int bits, int paletteEntries,
                          std::uint32_t fileSize) {
  QByteArray bmp = "BM";
  const auto dataOffset = static_cast<std::uint32_t>(54 + 4 * paletteEntries);
  AppendLe(bmp, fileSize, 4);
  AppendLe(bmp, 0, 4);
  AppendLe(bmp, dataOffset, 4);
  AppendLe(bmp, 40, 4);
  AppendLe(bmp, static_cast<std::uint32_t>(width), 4);
  AppendLe(bmp, static_cast<std::uint32_t>(height), 4);
  AppendLe(bmp, 1, 2);
  AppendLe(bmp, static_cast<std::uint32_t>(bits), 2);
  AppendLe(bmp, 0, 4);  // no compression
  AppendLe(bmp, 0, 4);
  AppendLe(bmp, 2835, 4);
  AppendLe(bmp, 2835, 4);
  AppendLe(bmp, static_cast<std::uint32_t>(paletteEntries), 4);
  AppendLe(bmp, 0, 4);
  for (int i = 0; i < paletteEntries; ++i) {
    const auto grey = static_cast<char>(paletteEntries > 1 ? i * 255 / (paletteEntries - 1) : 0);
    bmp += grey;
    bmp += grey;
    bmp += grey;
    bmp += '\0';
  }
  return bmp;
}

}  // namespace detail

// A one-bit BMP whose header claims Width × Height, cut to TotalBytes (its
// pixel bytes 0xAA as far as they go).
inline QByteArray BmpClaiming(std::int32_t width, std::int32_t height, int totalBytes) {
  QByteArray bmp = detail::BmpHead(width, height, 1, 2, static_cast<std::uint32_t>(totalBytes));
  return bmp + QByteArray(totalBytes - bmp.size(), '\xAA');
}

// An 8-bit grey BMP of Width × Height, every pixel the grey Level; TopDown
// stores it top row first, with a negative height.
inline QByteArray UniformBmp8(int width, int height, std::uint8_t level, bool topDown = false) {
  const int stride = (width + 3) / 4 * 4;
  const QByteArray row = QByteArray(width, static_cast<char>(level)) + QByteArray(stride - width, '\0');
  QByteArray bmp = detail::BmpHead(width, topDown ? -height : height, 8, 256, 0);
  bmp.reserve(bmp.size() + qsizetype(stride) * height);
  for (int y = 0; y < height; ++y) bmp += row;
  qToLittleEndian(static_cast<std::uint32_t>(bmp.size()), bmp.data() + 2);
  return bmp;
}

// A PNG of Width × Height in ColourType (0 grey, 2 RGB, 4 grey and alpha, 6
// RGB and alpha) and BitDepth (8 or 16), every sample byte Sample; with
// Interlaced its rows go in the seven passes of Adam7.
inline QByteArray UniformPng(std::uint32_t width, std::uint32_t height, int colourType, int bitDepth,
                             std::uint8_t sample, bool interlaced = false) {
  const int pixelBytes = (colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1) * (bitDepth / 8);
  // Each pass: its first column and row, and its steps (one pass of all rows when not interlaced).
  struct Pass {
    std::uint32_t x0, y0, dx, dy;
  };
  const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  const Pass whole[] = {{0, 0, 1, 1}};
  z_stream zs{};
  deflateInit(&zs, 1);
  QByteArray compressed;
  char out[65536];
  const auto feed = [&](const QByteArray* row) {
    zs.next_in = row != nullptr ? reinterpret_cast<Bytef*>(const_cast<char*>(row->constData())) : nullptr;
    zs.avail_in = row != nullptr ? static_cast<uInt>(row->size()) : 0;
    do {
      zs.next_out = reinterpret_cast<Bytef*>(out);
      zs.avail_out = sizeof out;
      deflate(&zs, row == nullptr ? Z_FINISH : Z_NO_FLUSH);
      compressed.append(out, static_cast<qsizetype>(sizeof out - zs.avail_out));
    } while (zs.avail_out == 0);
  };
  for (const Pass& pass : interlaced ? QList<Pass>(std::begin(adam7), std::end(adam7)) : QList<Pass>{whole[0]}) {
    const std::uint32_t columns = width > pass.x0 ? (width - pass.x0 + pass.dx - 1) / pass.dx : 0;
    const std::uint32_t rows = height > pass.y0 ? (height - pass.y0 + pass.dy - 1) / pass.dy : 0;
    if (columns == 0 || rows == 0) continue;
    QByteArray row(1 + qsizetype(columns) * pixelBytes, static_cast<char>(sample));
    row[0] = '\0';  // no filter
    for (std::uint32_t y = 0; y < rows; ++y) feed(&row);
  }
  feed(nullptr);
  deflateEnd(&zs);
  QByteArray header;
  detail::AppendBe32(header, width);
  detail::AppendBe32(header, height);
  header += static_cast<char>(bitDepth);
  header += static_cast<char>(colourType);
  header += QByteArray(2, '\0');
  header += static_cast<char>(interlaced ? 1 : 0);
  QByteArray png = QByteArray::fromHex("89504E470D0A1A0A");
  detail::AppendPngChunk(png, "IHDR", header);
  detail::AppendPngChunk(png, "IDAT", compressed);
  detail::AppendPngChunk(png, "IEND", {});
  return png;
}

}  // namespace testenv
