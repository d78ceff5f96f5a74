#pragma once
// The one-bit raster every image download is built from: the image decoded,
// laid over white, scaled and thresholded exactly as ToMonochrome does, packed
// as rows of (width + 7) / 8 bytes, top row first, no alignment between rows.
// The most significant bit is the leftmost pixel; 0 is black, 1 is white; the
// bits past the width in a row's last byte are 0.
#include <QByteArray>
#include <QImage>
#include <QString>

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
// Null when the scaled size is empty.
MonoRaster RasterFromImage(const QImage& image, float scale);
// The raster of a one-bit image as it stands (no threshold again).
MonoRaster RasterFromMonoImage(const QImage& mono);
// Reads the first frame of a ".bmp", ".jpg", ".jpeg", ".png" or ".gif" file
// (exact case, as ConvertImageToMonoBmp) and reduces it. A missing file shows
// "_Err_FileNotExist", any other failure "_E_IC"; the raster is then null.
MonoRaster ConvertImageToMonoRaster(const QString& srcFile, float scale);

// The raster as a standard BMP file: 62-byte header with the two-colour
// palette, rows bottom-up padded to four bytes.
QByteArray EncodeMonoBmp(const MonoRaster& raster);
// The raster as a one-bit image (Format_Mono, index 0 black).
QImage RasterToImage(const MonoRaster& raster);

}  // namespace core
