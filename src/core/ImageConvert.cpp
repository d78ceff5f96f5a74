#include "core/ImageConvert.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "core/CurrentLanguage.h"
#include "core/MonoImage.h"
#include "core/MonoRaster.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

namespace core {

namespace {

// The error boxes of the conversions carry the current language's error title.
void ImageErrorBox(const QString& text) { platform::ShowError(Language().msgTitleError, text); }

QString Extension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.isEmpty() ? QString() : u'.' + suffix;
}

// Reads the first frame within the limits; a box names the fault.
QImage ReadWithinLimits(const QString& path, const QByteArray& format, float scale, const ImageLimits& limits) {
  ImageFault fault = ImageFault::Unreadable;
  QImage image;
  if (!format.isEmpty()) {
    QImageReader reader(path, format);
    image = ReadBoundedImage(reader, scale, limits, &fault);
  }
  ShowImageFault(fault, limits);
  return image;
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

bool LoadPngScaled(const QString& srcFile, const QString& dstFile, float scale, const ImageLimits& limits) {
  if (!QFileInfo::exists(srcFile)) {
    ImageErrorBox(Language().errFileNotExist);
    return false;
  }
  if (Extension(srcFile) != QLatin1String(".png")) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  const QImage image = ReadWithinLimits(srcFile, "png", scale, limits);
  if (image.isNull()) return false;
  const QImage scaled = FlattenAndScale(image, scale);
  if (scaled.isNull() || !SaveBmp(scaled.convertToFormat(QImage::Format_RGB888), dstFile)) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  return true;
}

bool ConvertImageToMonoBmp(const QString& srcFile, const QString& dstFile, float scale, const ImageLimits& limits) {
  const MonoRaster raster = ConvertImageToMonoRaster(srcFile, scale, limits);
  if (raster.IsNull()) return false;
  if (!SaveBmp(RasterToImage(raster), dstFile)) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  return true;
}

bool ConvertImageToPng(const QString& srcFile, const QString& dstFile, const ImageLimits& limits) {
  if (!QFileInfo::exists(srcFile)) {
    ImageErrorBox(Language().errFileNotExist);
    return false;
  }
  const QString extension = Extension(srcFile);
  if (extension == QLatin1String(".png")) {
    QFile::remove(dstFile);
    if (QFile::copy(srcFile, dstFile)) return true;
  } else if (extension == QLatin1String(".jpg") || extension == QLatin1String(".bmp") ||
             extension == QLatin1String(".gif")) {
    const QImage image = ReadWithinLimits(srcFile, ImageFormatForFile(srcFile), 1.0f, limits);
    if (image.isNull()) return false;
    QSaveFile file(dstFile);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit()) return true;
  }
  ImageErrorBox(Language().errImageConvert);
  return false;
}

}  // namespace core
