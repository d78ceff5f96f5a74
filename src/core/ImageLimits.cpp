/*
 * Guards image decoding: the size in the header is read first, checked as decoded and as scaled,
 * and only then is the frame decoded. ReadBoundedImage runs this whole path and hands back either
 * an image with fault None or a null image with the reason. TellImageFault turns that reason into
 * a notice.
 */
#include "core/ImageLimits.h"

#include <QFileInfo>
#include <QImageReader>
#include <climits>
#include <cmath>

#include "core/MonoImage.h"
#include "core/RowReader.h"

namespace core {

namespace {

// Length × Scale rounded half to even, saturating at INT_MAX; 0 when nothing is left.
int ScaledLengthOf(int length, double scale) {
  const double exact = static_cast<double>(length) * scale;
  if (!(exact > 0)) return 0;
  // Must come before the casts below, because converting a double beyond the int range is
  // undefined. It also leaves room for whole + 1.
  if (exact >= static_cast<double>(INT_MAX)) return INT_MAX;
  const double below = std::floor(exact);
  const double fraction = exact - below;
  const auto whole = static_cast<long long>(below);
  // An exact half goes to the even neighbour: 5 × 0.5 = 2.5 gives 2, and 7 × 0.5 = 3.5 gives 4.
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) return static_cast<int>(whole + 1);
  return static_cast<int>(whole);
}

// A length equal to its limit still fits.
bool Fits(QSize size, const ImageLimits& limits, bool height) {
  return height ? size.height() <= limits.maxHeight : size.width() <= limits.maxWidth;
}

}  // namespace

QSize ScaledImageSize(QSize size, float scale) {
  if (!std::isfinite(scale) || scale <= 0 || size.width() < 0 || size.height() < 0) return {0, 0};
  return {ScaledLengthOf(size.width(), scale), ScaledLengthOf(size.height(), scale)};
}

ImageFault CheckImageSize(QSize decoded, float scale, const ImageLimits& limits) {
  const QSize scaled = ScaledImageSize(decoded, scale);
  // Height is tested before width, so with the default limits 2000 × 13000 is TooLarge although it
  // is also too wide. 1000 × 5000 at scale 1.5 fits as decoded but becomes 1500 × 7500, hence
  // TooWide.
  if (!Fits(decoded, limits, true) || !Fits(scaled, limits, true)) return ImageFault::TooLarge;
  if (!Fits(decoded, limits, false) || !Fits(scaled, limits, false)) return ImageFault::TooWide;
  return ImageFault::None;
}

QByteArray ImageFormatForFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix == QLatin1String("bmp")) return "bmp";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpeg";
  if (suffix == QLatin1String("png")) return "png";
  if (suffix == QLatin1String("gif")) return "gif";
  return {};
}

QSize ClaimedImageSize(QImageReader& reader) {
  QSize size = reader.size();
  // A BMP stored top down claims a negative height.
  if (size.width() > 0 && size.height() < 0 && size.height() != INT_MIN) size.setHeight(-size.height());
  // INT_MIN has no positive counterpart in int, so such a height stays negative and
  // CheckClaimedSize finds the size invalid.
  return size;
}

ImageFault CheckClaimedSize(QImageReader& reader, float scale, const ImageLimits& limits, QSize* claimed) {
  // Orientation metadata could otherwise swap width and height after they were checked.
  reader.setAutoTransform(false);
  // Measured before the size is asked, while the device is still at the file's start.
  const bool cutBmp = reader.format() == "bmp" && reader.device() != nullptr && IsCutBmp(*reader.device());
  *claimed = ClaimedImageSize(reader);
  if (!claimed->isValid()) return ImageFault::Unreadable;
  const ImageFault fault = CheckImageSize(*claimed, scale, limits);
  // A size fault wins over a cut BMP, so a cut file that is too wide is told as TooWide.
  return fault == ImageFault::None && cutBmp ? ImageFault::Unreadable : fault;
}

QImage ReadBoundedImage(QImageReader& reader, float scale, const ImageLimits& limits, ImageFault* fault) {
  QSize claimed;
  *fault = CheckClaimedSize(reader, scale, limits, &claimed);
  if (*fault != ImageFault::None) return {};
  QImage image = reader.read();
  if (image.isNull()) {
    *fault = ImageFault::Unreadable;
    return {};
  }
  // The fault is None at this point and stays so when the sizes agree; the next test covers both
  // cases.
  if (image.size() != claimed) *fault = CheckImageSize(image.size(), scale, limits);
  if (*fault != ImageFault::None) return {};
  CompleteColourTable(image);
  return image;
}

void TellImageFault(Prompts& prompts, ImageFault fault, const ImageLimits& limits) {
  switch (fault) {
    case ImageFault::None:
      return;
    case ImageFault::Unreadable:
      prompts.Show(Notice::Error(QStringLiteral("_E_IC")));
      return;
    case ImageFault::TooWide:
      prompts.Show(Notice::Error(QStringLiteral("_E_ITW")));
      return;
    case ImageFault::TooLarge:
      // The arguments go in the order width, height.
      prompts.Show(Notice::Error(QStringLiteral("_E_ITL"),
                                 {QString::number(limits.maxWidth), QString::number(limits.maxHeight)}));
      return;
  }
}

}  // namespace core
