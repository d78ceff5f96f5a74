/*
 * Draws pictures over white at a target size and reduces them to black and white. ForEachBand
 * reuses one small image for every band, and its callers copy or pack the rows before the next
 * band overwrites them.
 */
#include "core/MonoImage.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "core/ImageLimits.h"
#include "core/MonoRaster.h"

namespace core {

void DrawOverWhite(QImage& band, const QImage& source, const QRectF& target) {
  // Filling first wipes the previous band and gives transparent pixels white to blend with.
  band.fill(Qt::white);
  QPainter painter(&band);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, source);
}

void ForEachBand(const QImage& source, QSize size,
                 const std::function<void(const QImage& band, int top, int rows)>& take) {
  if (source.isNull() || size.isEmpty()) return;
  // Every band is drawn with the whole target shifted up, so each pixel is
  // sampled exactly where a drawing of the whole image would sample it.
  const QRectF target(0, 0, size.width(), size.height());
  QImage band(size.width(), std::min(kBandRows, size.height()), QImage::Format_RGB32);
  // For 40 rows and bands of 16, top runs 0, 16, 32 and the callback gets 16, 16 and 8 rows; the
  // rest of the last band is not part of the picture.
  for (int top = 0; top < size.height(); top += band.height()) {
    DrawOverWhite(band, source, target.translated(0, -top));
    take(band, top, std::min(band.height(), size.height() - top));
  }
}

QImage FlattenAndScale(const QImage& source, float scale) {
  const QSize size = ScaledImageSize(source.size(), scale);
  if (source.isNull() || size.isEmpty()) return {};
  QImage flat(size, QImage::Format_RGB32);
  if (flat.isNull()) return {};
  const auto lineBytes = static_cast<size_t>(size.width()) * 4;
  ForEachBand(source, size, [&flat, lineBytes](const QImage& band, int top, int rows) {
    for (int y = 0; y < rows; ++y) std::memcpy(flat.scanLine(top + y), band.constScanLine(y), lineBytes);
  });
  return flat;
}

void CompleteColourTable(QImage& image) {
  const QImage::Format format = image.format();
  if (format != QImage::Format_Indexed8 && format != QImage::Format_Mono && format != QImage::Format_MonoLSB) return;
  // 256 entries for Indexed8, 2 for the one-bit formats. Existing colours keep their index, as the
  // table only grows at its end.
  const int reachable = 1 << image.depth();
  if (image.colorCount() >= reachable) return;
  QList<QRgb> table = image.colorTable();
  table.resize(reachable, qRgb(0, 0, 0));
  image.setColorTable(table);
}

// The threshold is the raster's: grey 128 becomes white, 127 black.
QImage ToMonochrome(const QImage& image) { return RasterToImage(RasterFromImage(image, 1.0f)); }

}  // namespace core
