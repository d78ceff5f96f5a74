#pragma once
// The one-bit raster every image download is built from: the image decoded,
// drawn over white at the scaled size and thresholded exactly as ToMonochrome
// and FlattenAndScale do, band by band (the scaled image never exists whole), packed
// as rows of (width + 7) / 8 bytes, top row first, no alignment between rows.
// The most significant bit is the leftmost pixel; 0 is black, 1 is white; the
// bits past the width in a row's last byte are 0.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

#include "core/ImageLimits.h"

class QIODevice;

namespace core {

struct MonoRaster {
  int width = 0;
  int height = 0;
  int rowBytes = 0;  // (width + 7) / 8
  QByteArray bits;   // rowBytes × height

  bool IsNull() const { return width <= 0 || height <= 0; }
  const uchar* Row(int y) const { return reinterpret_cast<const uchar*>(bits.constData()) + qsizetype(y) * rowBytes; }
};

int RasterRowBytes(int width);
// Null when the scaled size is empty. The caller bounds the scaled size
// (ImageLimits); this draws whatever it is given.
MonoRaster RasterFromImage(const QImage& image, float scale);
// The raster of a one-bit image as it stands (no threshold again): each index
// is black or white by its colour, in whatever order its colour table lists them.
MonoRaster RasterFromMonoImage(const QImage& mono);
// The first frame of the picture from the device's current position (Format a
// decoder name, "png", "bmp"...) reduced, once its claimed size has passed the
// limits as decoded and as scaled; null and the fault otherwise. A PNG, JPEG
// or BMP that a row reader takes (RowReader.h) is read a band of rows at a
// time and never whole, scaled or not; the result is the same as from the
// whole picture.
MonoRaster ReadMonoRaster(QIODevice& device, const QByteArray& format, float scale, const ImageLimits& limits,
                          ImageFault* fault);
// Reads the first frame of a ".bmp", ".jpg", ".jpeg", ".png" or ".gif" file
// (exact case, as ConvertImageToMonoBmp) and reduces it. A missing file tells Prompts
// "_Err_FileNotExist"; an image beyond the limits "_E_ITL" (too high) or
// "_E_ITW" (too wide) before anything is decoded; any other failure "_E_IC".
// The raster is then null.
MonoRaster ConvertImageToMonoRaster(Prompts& prompts, const QString& srcFile, float scale,
                                    const ImageLimits& limits = {});

// The 62-byte header of a one-bit BMP file: file and information headers and
// the two-colour palette (0 black, 1 white) for rows of dataSize bytes in all.
inline constexpr int kMonoBmpHeaderSize = 62;
QByteArray MonoBmpHeaderBytes(std::uint32_t dataSize, std::uint32_t width, std::uint32_t height);

// The raster as a standard BMP file: 62-byte header with the two-colour
// palette, rows bottom-up padded to four bytes.
QByteArray EncodeMonoBmp(const MonoRaster& raster);
// The same file written to the device a row at a time, never whole in
// memory; false when a write fails or the raster is null.
bool WriteMonoBmp(const MonoRaster& raster, QIODevice& device);
// The raster as a one-bit image (Format_Mono, index 0 black).
QImage RasterToImage(const MonoRaster& raster);

}  // namespace core
