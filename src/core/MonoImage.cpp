#include "core/MonoImage.h"

#include <cmath>

namespace core {

namespace {
// Pixels at or above this grey level become white.
constexpr int kMonoThreshold = 128;
}  // namespace

int ScaledLength(int length, float scale) {
  const double exact = static_cast<double>(length) * static_cast<double>(scale);
  const double below = std::floor(exact);
  const double fraction = exact - below;
  if (fraction > 0.5) return static_cast<int>(below) + 1;
  if (fraction < 0.5) return static_cast<int>(below);
  const auto even = static_cast<long long>(below);
  return static_cast<int>(even % 2 == 0 ? even : even + 1);
}

QImage ToMonochrome(const QImage& image) {
  const QImage flat = FlattenAndScale(image, 1.0f);
  QImage mono(image.size(), QImage::Format_Mono);
  if (flat.isNull()) return mono;
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mono.fill(0);
  for (int y = 0; y < flat.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
    uchar* out = mono.scanLine(y);
    for (int x = 0; x < flat.width(); ++x)
      if (qGray(in[x]) >= kMonoThreshold) out[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
  }
  return mono;
}

QImage FlattenAndScale(const QImage& source, float scale) {
  const QSize size(ScaledLength(source.width(), scale), ScaledLength(source.height(), scale));
  if (size.isEmpty()) return {};
  QImage flat(source.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const int a = qAlpha(in[x]);
      const auto blend = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
      out[x] = qRgb(blend(qRed(in[x])), blend(qGreen(in[x])), blend(qBlue(in[x])));
    }
  }
  if (size == flat.size()) return flat;
  return flat.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace core
