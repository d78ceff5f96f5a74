#include "core/MonoRaster.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/MonoImage.h"
#include "core/RowReader.h"

namespace core {

namespace {

// Grey levels at or above this become white (qGray's weights).
constexpr int kMonoThreshold = 128;

inline uchar WhiteBit(QRgb pixel) { return qGray(pixel) >= kMonoThreshold ? 1 : 0; }

// Thresholds and packs the first Rows rows of an opaque band into the raster from row Top.
void PackBand(const QImage& band, int top, int rows, MonoRaster& raster) {
  const int fullBytes = raster.width / 8;
  for (int y = 0; y < rows; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(y));
    auto* out = reinterpret_cast<uchar*>(raster.bits.data()) + qsizetype(top + y) * raster.rowBytes;
    for (int byte = 0; byte < fullBytes; ++byte, in += 8) {
      uchar packed = 0;
      for (int bit = 0; bit < 8; ++bit) packed = static_cast<uchar>((packed << 1) | WhiteBit(in[bit]));
      out[byte] = packed;
    }
    for (int bit = 0; bit < raster.width % 8; ++bit)
      out[fullBytes] |= static_cast<uchar>(WhiteBit(in[bit]) << (7 - bit));
  }
}

void PutLe32(QByteArray& bytes, int offset, std::uint32_t value) { qToLittleEndian(value, bytes.data() + offset); }

// A BMP row is padded to four bytes.
int MonoBmpStride(const MonoRaster& raster) { return (raster.rowBytes + 3) / 4 * 4; }

// The header of the raster's BMP.
QByteArray MonoBmpHeader(const MonoRaster& raster) {
  const auto dataSize = static_cast<std::uint32_t>(qsizetype(MonoBmpStride(raster)) * raster.height);
  return MonoBmpHeaderBytes(dataSize, static_cast<std::uint32_t>(raster.width),
                            static_cast<std::uint32_t>(raster.height));
}

MonoRaster EmptyRaster(QSize size) {
  MonoRaster raster;
  raster.width = size.width();
  raster.height = size.height();
  raster.rowBytes = RasterRowBytes(raster.width);
  raster.bits = QByteArray(qsizetype(raster.rowBytes) * raster.height, '\0');
  return raster;
}

// Opaque rows come out of drawing over white at their own size as they are,
// so they are packed as read, with no band filled and drawn.
bool Opaque(const QImage& rows, int count) {
  if (rows.format() == QImage::Format_RGB32) return true;
  if (rows.format() != QImage::Format_ARGB32) return false;
  for (int y = 0; y < count; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
    if (!std::all_of(line, line + rows.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; })) return false;
  }
  return true;
}

// A picture of Size at its own size, a band of rows at a time, drawn over
// white as the whole picture would be; null when no row reader takes the file
// or it turns out damaged.
MonoRaster RasterByRows(QIODevice& device, const QByteArray& format, QSize size) {
  const std::unique_ptr<RowReader> reader = OpenRowReader(device, format);
  if (reader == nullptr || reader->Size() != size) return {};
  MonoRaster raster = EmptyRaster(size);
  QImage band;  // made for the first rows with transparency, if any come
  for (int top = 0; top < size.height(); top += kBandRows) {
    const int count = std::min(kBandRows, size.height() - top);
    const QImage rows = reader->ReadRows(count);
    if (rows.isNull()) return {};
    if (Opaque(rows, count)) {
      PackBand(rows, top, count, raster);
      continue;
    }
    if (band.isNull()) band = QImage(size.width(), std::min(kBandRows, size.height()), QImage::Format_RGB32);
    DrawOverWhite(band, rows, QRectF(0, 0, rows.width(), rows.height()));
    PackBand(band, top, count, raster);
  }
  if (!reader->ReadEnd()) return {};
  return raster;
}

// Source rows a band's smooth drawing may blend in beyond the rows it covers.
constexpr int kSpareRows = 2;

// The source rows one band of a scaled picture is drawn from, read on as the
// bands go down, rows no later band needs let go.
class RowWindow {
 public:
  RowWindow(RowReader& reader, int capacity, QImage::Format format)
      : reader_(reader), image_(reader.Size().width(), capacity, format) {}

  bool IsNull() const { return image_.isNull(); }
  // The source row in Held()'s first row.
  int First() const { return first_; }
  // Holds source rows From to To (exclusive) and, of those read before, none
  // above From; false when the file turns out damaged or gives rows of
  // another depth than 32 bits.
  bool Hold(int from, int to) {
    const qsizetype lineBytes = image_.bytesPerLine();
    const int dropped = std::min(from, next_) - first_;
    if (dropped > 0) {
      std::memmove(image_.bits(), image_.constScanLine(dropped), (next_ - first_ - dropped) * lineBytes);
      first_ += dropped;
    }
    while (next_ < to) {
      const int count = std::min(kBandRows, to - next_);
      const QImage rows = reader_.ReadRows(count);
      if (rows.isNull() || rows.depth() != 32) return false;
      for (int i = 0; i < count; ++i, ++next_) {
        if (next_ < from) {
          first_ = next_ + 1;  // a row a smaller picture skips
        } else if (next_ - first_ < image_.height()) {
          std::memcpy(image_.scanLine(next_ - first_), rows.constScanLine(i), static_cast<size_t>(lineBytes));
        } else {
          return false;
        }
      }
    }
    return true;
  }
  // The rows held, as an image that shares their memory.
  QImage Held() const {
    return QImage(image_.constBits(), image_.width(), next_ - first_, image_.bytesPerLine(), image_.format());
  }

 private:
  RowReader& reader_;
  QImage image_;
  int first_ = 0;  // the source row in the image's first row
  int next_ = 0;   // the next source row the reader gives
};

// A picture of Claimed scaled to Size, a band at a time, each band drawn from
// a window of the source rows it samples with the transform that places them
// where a drawing of the whole picture would; null when no row reader takes
// the file, it turns out damaged, or the whole-picture reader would give other
// pixels than 32-bit ones (Decoded is its format).
MonoRaster ScaledRasterByRows(QIODevice& device, const QByteArray& format, QSize claimed, QSize size,
                              QImage::Format decoded) {
  if (decoded != QImage::Format_RGB32 && decoded != QImage::Format_ARGB32) return {};
  const std::unique_ptr<RowReader> reader = OpenRowReader(device, format);
  if (reader == nullptr || reader->Size() != claimed || size.isEmpty()) return {};
  const int height = claimed.height();
  const double sx = double(size.width()) / claimed.width();
  const double sy = double(size.height()) / height;
  RowWindow window(*reader, std::min(height, static_cast<int>(std::ceil(kBandRows / sy)) + 2 * kSpareRows + 2),
                   decoded);
  QImage band(size.width(), std::min(kBandRows, size.height()), QImage::Format_RGB32);
  if (window.IsNull() || band.isNull()) return {};
  MonoRaster raster = EmptyRaster(size);
  for (int top = 0; top < size.height(); top += kBandRows) {
    const int rows = std::min(kBandRows, size.height() - top);
    const int from = std::clamp(static_cast<int>(std::floor(top / sy)) - kSpareRows, 0, height);
    const int to = std::clamp(static_cast<int>(std::ceil((top + rows) / sy)) + kSpareRows, from, height);
    if (!window.Hold(from, to)) return {};
    band.fill(Qt::white);
    QPainter painter(&band);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(QTransform::fromTranslate(0, -top).scale(sx, sy).translate(0, window.First()));
    painter.drawImage(QPointF(0, 0), window.Held());
    painter.end();
    PackBand(band, top, rows, raster);
  }
  // The rows below the last band's, for the check of what follows them.
  if (!window.Hold(height, height) || !reader->ReadEnd()) return {};
  return raster;
}

}  // namespace

QByteArray MonoBmpHeaderBytes(std::uint32_t dataSize, std::uint32_t width, std::uint32_t height) {
  QByteArray bmp(kMonoBmpHeaderSize, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutLe32(bmp, 2, kMonoBmpHeaderSize + dataSize);
  PutLe32(bmp, 10, kMonoBmpHeaderSize);
  PutLe32(bmp, 14, 40);
  PutLe32(bmp, 18, width);
  PutLe32(bmp, 22, height);
  bmp[26] = 1;  // planes
  bmp[28] = 1;  // bits per pixel
  PutLe32(bmp, 34, dataSize);
  PutLe32(bmp, 58, 0x00FFFFFF);  // palette: 0 black, 1 white
  return bmp;
}

int RasterRowBytes(int width) { return (width + 7) / 8; }

MonoRaster RasterFromImage(const QImage& image, float scale) {
  const QSize size = ScaledImageSize(image.size(), scale);
  if (image.isNull() || size.isEmpty()) return {};
  MonoRaster raster = EmptyRaster(size);
  ForEachBand(image, size, [&raster](const QImage& band, int top, int rows) { PackBand(band, top, rows, raster); });
  return raster;
}

MonoRaster RasterFromMonoImage(const QImage& mono) {
  const bool oneBit = mono.format() == QImage::Format_Mono || mono.format() == QImage::Format_MonoLSB;
  const QImage bits = oneBit ? mono.convertToFormat(QImage::Format_Mono)
                             : mono.convertToFormat(QImage::Format_Mono, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
  MonoRaster raster;
  if (bits.isNull()) return raster;
  raster.width = bits.width();
  raster.height = bits.height();
  raster.rowBytes = RasterRowBytes(raster.width);
  raster.bits = QByteArray(qsizetype(raster.rowBytes) * raster.height, '\0');
  // An index is white by its colour, whatever order the colour table has
  // (a decoded BMP may list white first).
  const QList<QRgb> table = bits.colorTable();
  const auto white = [&table](int index) {
    return index < table.size() ? qGray(table[index]) >= kMonoThreshold : index == 1;
  };
  const uchar ones = white(1) ? 0xFF : 0x00;  // what a set bit becomes
  const uchar zeros = white(0) ? 0xFF : 0x00;  // what a clear bit becomes
  const int tail = raster.width % 8;
  const auto keep = static_cast<uchar>(tail == 0 ? 0xFF : 0xFF << (8 - tail));
  for (int y = 0; y < raster.height; ++y) {
    auto* out = reinterpret_cast<uchar*>(raster.bits.data()) + qsizetype(y) * raster.rowBytes;
    const uchar* in = bits.constScanLine(y);
    for (int x = 0; x < raster.rowBytes; ++x) out[x] = static_cast<uchar>((in[x] & ones) | (~in[x] & zeros));
    out[raster.rowBytes - 1] &= keep;
  }
  return raster;
}

MonoRaster ReadMonoRaster(QIODevice& device, const QByteArray& format, float scale, const ImageLimits& limits,
                          ImageFault* fault) {
  const qint64 start = device.pos();
  QSize claimed;
  QImage::Format decoded = QImage::Format_Invalid;
  {
    QImageReader header(&device, format);
    *fault = CheckClaimedSize(header, scale, limits, &claimed);
    if (*fault == ImageFault::None) decoded = header.imageFormat();
  }
  if (*fault != ImageFault::None) return {};
  const QSize size = ScaledImageSize(claimed, scale);
  if (device.seek(start)) {
    MonoRaster raster = size == claimed ? RasterByRows(device, format, claimed)
                                        : ScaledRasterByRows(device, format, claimed, size, decoded);
    if (!raster.IsNull()) return raster;
  }
  // Read whole: other formats and what the row readers left.
  if (!device.seek(start)) {
    *fault = ImageFault::Unreadable;
    return {};
  }
  QImageReader whole(&device, format);
  const QImage image = ReadBoundedImage(whole, scale, limits, fault);
  if (*fault != ImageFault::None) return {};
  MonoRaster raster = RasterFromImage(image, scale);
  if (raster.IsNull()) *fault = ImageFault::Unreadable;  // nothing left at this scale
  return raster;
}

MonoRaster ConvertImageToMonoRaster(Prompts& prompts, const QString& srcFile, float scale, const ImageLimits& limits) {
  if (!QFileInfo::exists(srcFile)) {
    prompts.Show(Notice::Error(QStringLiteral("_Err_FileNotExist")));
    return {};
  }
  const QByteArray format = ImageFormatForFile(srcFile);
  ImageFault fault = ImageFault::Unreadable;
  MonoRaster raster;
  QFile file(srcFile);
  if (!format.isEmpty() && file.open(QIODevice::ReadOnly)) raster = ReadMonoRaster(file, format, scale, limits, &fault);
  TellImageFault(prompts, fault, limits);
  return raster;
}

QByteArray EncodeMonoBmp(const MonoRaster& raster) {
  QByteArray bmp;
  bmp.reserve(kMonoBmpHeaderSize + qsizetype(MonoBmpStride(raster)) * raster.height);
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  return WriteMonoBmp(raster, buffer) ? bmp : QByteArray();
}

bool WriteMonoBmp(const MonoRaster& raster, QIODevice& device) {
  if (raster.IsNull()) return false;
  if (device.write(MonoBmpHeader(raster)) != kMonoBmpHeaderSize) return false;
  QByteArray row(MonoBmpStride(raster), '\0');  // the padding stays 0
  for (int y = raster.height - 1; y >= 0; --y) {
    std::memcpy(row.data(), raster.Row(y), static_cast<size_t>(raster.rowBytes));
    if (device.write(row) != row.size()) return false;
  }
  return true;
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
