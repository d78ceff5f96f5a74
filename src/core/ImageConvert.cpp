#include "core/ImageConvert.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <cmath>

#include "core/PcxWriter.h"
#include "core/mdlGlobal.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

namespace {

// Pixels at or above this grey level become white.
constexpr int kMonoThreshold = 128;

void ErrorBox(const QString& text) { platform::ShowError(LangMsgTitleError, text); }

QString Extension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.isEmpty() ? QString() : u'.' + suffix;
}

// The image format a file extension selects; the comparison is exact.
QByteArray FormatForExtension(const QString& extension) {
  if (extension == QLatin1String(".bmp")) return "bmp";
  if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg")) return "jpeg";
  if (extension == QLatin1String(".png")) return "png";
  if (extension == QLatin1String(".gif")) return "gif";
  return {};
}

// Reads the first frame, without applying orientation metadata.
QImage ReadFirstFrame(const QString& path, const QByteArray& format) {
  QImageReader reader(path, format);
  reader.setAutoTransform(false);
  return reader.read();
}

// The image over a white background, stretched to the scaled size; null when
// the scaled size is empty.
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

// Writes the image as a BMP file; an interrupted write leaves no half file.
bool SaveBmp(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return image.save(&file, "BMP") && file.commit();
}

}  // namespace

QString ChangedBmpFile() { return platform::paths::TempDir() + QStringLiteral("CBT.bmp"); }
QString ChangedPngFile() { return platform::paths::TempDir() + QStringLiteral("CBT.png"); }
QString PcxTempFile() { return platform::paths::TempDir() + QStringLiteral("TEST.PCX"); }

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

bool LoadPngScaled(const QString& srcFile, const QString& dstFile, float scale) {
  if (!QFileInfo::exists(srcFile)) {
    ErrorBox(LangErrFileNotExist);
    return false;
  }
  if (Extension(srcFile) != QLatin1String(".png")) {
    ErrorBox(LangEIC);
    return false;
  }
  const QImage scaled = FlattenAndScale(ReadFirstFrame(srcFile, "png"), scale);
  if (scaled.isNull() || !SaveBmp(scaled.convertToFormat(QImage::Format_RGB888), dstFile)) {
    ErrorBox(LangEIC);
    return false;
  }
  return true;
}

bool ConvertImageToMonoBmp(const QString& srcFile, const QString& dstFile, float scale) {
  if (!QFileInfo::exists(srcFile)) {
    ErrorBox(LangErrFileNotExist);
    return false;
  }
  const QByteArray format = FormatForExtension(Extension(srcFile));
  const QImage scaled = format.isEmpty() ? QImage() : FlattenAndScale(ReadFirstFrame(srcFile, format), scale);
  if (scaled.isNull() || !SaveBmp(ToMonochrome(scaled), dstFile)) {
    ErrorBox(LangEIC);
    return false;
  }
  return true;
}

bool ConvertImageToPng(const QString& srcFile, const QString& dstFile) {
  if (!QFileInfo::exists(srcFile)) {
    ErrorBox(LangErrFileNotExist);
    return false;
  }
  const QString extension = Extension(srcFile);
  bool done = false;
  if (extension == QLatin1String(".png")) {
    QFile::remove(dstFile);
    done = QFile::copy(srcFile, dstFile);
  } else if (extension == QLatin1String(".jpg") || extension == QLatin1String(".bmp") ||
             extension == QLatin1String(".gif")) {
    const QImage image = ReadFirstFrame(srcFile, FormatForExtension(extension));
    QSaveFile file(dstFile);
    done = !image.isNull() && file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
  }
  if (!done) ErrorBox(LangEIC);
  return done;
}

bool SaveBitmapAsPcx(const QImage& bitmap, const QString& fileName) {
  if (bitmap.isNull()) return false;
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray pcx = EncodePcx(bitmap);
  return file.write(pcx) == pcx.size() && file.commit();
}

bool CheckBitmapWidth(const QString& fileName, int maxWidth) {
  if (!QFileInfo::exists(fileName)) {
    ErrorBox(LangErrFileNotExist);
    return false;
  }
  QImageReader reader(fileName);
  QSize size = reader.size();
  if (!size.isValid()) size = reader.read().size();
  if (!size.isValid()) {
    ErrorBox(LangEIC);
    return false;
  }
  if (size.width() > maxWidth) {
    ErrorBox(LangEITW);
    return false;
  }
  return true;
}
