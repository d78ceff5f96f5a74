#include "core/MonoRaster.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

#include "core/CurrentLanguage.h"
#include "core/MonoImage.h"
#include "platform/Dialogs.h"

namespace core {

namespace {

// The same threshold ToMonochrome uses, on qGray's weights.
constexpr int kMonoThreshold = 128;
constexpr int kBmpHeaderSize = 62;

inline bool IsWhite(QRgb pixel) {
  const int a = qAlpha(pixel);
  if (a == 255) return qGray(pixel) >= kMonoThreshold;
  const auto blend = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
  return qGray(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel))) >= kMonoThreshold;
}

// One pass over 32-bit pixels: blend over white, grey, threshold, pack.
MonoRaster PackRgb(const QImage& argb) {
  MonoRaster raster;
  raster.width = argb.width();
  raster.height = argb.height();
  raster.rowBytes = RasterRowBytes(raster.width);
  raster.bits = QByteArray(qsizetype(raster.rowBytes) * raster.height, '\0');
  auto* out = reinterpret_cast<uchar*>(raster.bits.data());
  for (int y = 0; y < raster.height; ++y, out += raster.rowBytes) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    int x = 0;
    for (int byte = 0; byte < raster.width / 8; ++byte) {
      uchar packed = 0;
      for (int bit = 0; bit < 8; ++bit, ++x) packed = static_cast<uchar>((packed << 1) | (IsWhite(in[x]) ? 1 : 0));
      out[byte] = packed;
    }
    for (int bit = 0; x < raster.width; ++x, ++bit)
      if (IsWhite(in[x])) out[raster.width / 8] |= static_cast<uchar>(0x80 >> bit);
  }
  return raster;
}

void PutLe32(QByteArray& bytes, int offset, std::uint32_t value) { qToLittleEndian(value, bytes.data() + offset); }

void ImageErrorBox(const QString& text) { platform::ShowError(Language().msgTitleError, text); }

QByteArray FormatForFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix == QLatin1String("bmp")) return "bmp";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpeg";
  if (suffix == QLatin1String("png")) return "png";
  if (suffix == QLatin1String("gif")) return "gif";
  return {};
}

}  // namespace

int RasterRowBytes(int width) { return (width + 7) / 8; }

MonoRaster RasterFromImage(const QImage& image, float scale) {
  if (image.isNull()) return {};
  if (ScaledLength(image.width(), scale) == image.width() && ScaledLength(image.height(), scale) == image.height()) {
    const bool opaque32 = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    return PackRgb(opaque32 ? image : image.convertToFormat(QImage::Format_ARGB32));
  }
  const QImage flat = FlattenAndScale(image, scale);
  if (flat.isNull()) return {};
  return PackRgb(flat.convertToFormat(QImage::Format_RGB32));
}

MonoRaster RasterFromMonoImage(const QImage& mono) {
  const QImage bits = mono.convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
  MonoRaster raster;
  if (bits.isNull()) return raster;
  raster.width = bits.width();
  raster.height = bits.height();
  raster.rowBytes = RasterRowBytes(raster.width);
  raster.bits = QByteArray(qsizetype(raster.rowBytes) * raster.height, '\0');
  const int tail = raster.width % 8;
  const auto keep = static_cast<uchar>(tail == 0 ? 0xFF : 0xFF << (8 - tail));
  for (int y = 0; y < raster.height; ++y) {
    auto* out = reinterpret_cast<uchar*>(raster.bits.data()) + qsizetype(y) * raster.rowBytes;
    std::memcpy(out, bits.constScanLine(y), static_cast<size_t>(raster.rowBytes));
    out[raster.rowBytes - 1] &= keep;
  }
  return raster;
}

MonoRaster ConvertImageToMonoRaster(const QString& srcFile, float scale) {
  if (!QFileInfo::exists(srcFile)) {
    ImageErrorBox(Language().errFileNotExist);
    return {};
  }
  const QByteArray format = FormatForFile(srcFile);
  MonoRaster raster;
  if (!format.isEmpty()) {
    QImageReader reader(srcFile, format);
    reader.setAutoTransform(false);
    raster = RasterFromImage(reader.read(), scale);
  }
  if (raster.IsNull()) ImageErrorBox(Language().errImageConvert);
  return raster;
}

QByteArray EncodeMonoBmp(const MonoRaster& raster) {
  if (raster.IsNull()) return {};
  const int stride = (raster.rowBytes + 3) / 4 * 4;
  const auto dataSize = static_cast<std::uint32_t>(qsizetype(stride) * raster.height);
  QByteArray bmp(kBmpHeaderSize + static_cast<qsizetype>(dataSize), '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLe32(bmp, 2, kBmpHeaderSize + dataSize);
  PutLe32(bmp, 10, kBmpHeaderSize);
  PutLe32(bmp, 14, 40);
  PutLe32(bmp, 18, static_cast<std::uint32_t>(raster.width));
  PutLe32(bmp, 22, static_cast<std::uint32_t>(raster.height));
  bmp[26] = 1;  // planes
  bmp[28] = 1;  // bits per pixel
  PutLe32(bmp, 34, dataSize);
  PutLe32(bmp, 58, 0x00FFFFFF);  // palette: 0 black, 1 white
  char* out = bmp.data() + kBmpHeaderSize;
  for (int y = raster.height - 1; y >= 0; --y, out += stride)
    std::memcpy(out, raster.Row(y), static_cast<size_t>(raster.rowBytes));
  return bmp;
}

QImage RasterToImage(const MonoRaster& raster) {
  if (raster.IsNull()) return {};
  QImage image(raster.width, raster.height, QImage::Format_Mono);
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < raster.height; ++y)
    std::memcpy(image.scanLine(y), raster.Row(y), static_cast<size_t>(raster.rowBytes));
  return image;
}

}  // namespace core
