/*
 * Converts image files to BMP or PNG by checking the source, decoding it within the limits and
 * writing the result to the given target. LoadPngScaled and ConvertImageToPng decode through
 * ReadWithinLimits, while ConvertImageToMonoBmp leaves checks and decoding to the raster
 * conversion. Each failure is told where it is found, so a caller gets false and adds no second
 * notice.
 */
#include "core/ImageConvert.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "core/MonoImage.h"
#include "core/MonoRaster.h"
#include "platform/AppPaths.h"
#include "platform/SaveFile.h"

namespace core {

namespace {

// Puts back the dot that suffix() drops and keeps the case, so "a.PNG" gives ".PNG" and fails the
// comparisons with ".png".
QString Extension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix();
  return suffix.isEmpty() ? QString() : u'.' + suffix;
}

// Reads the first frame within the limits; Prompts is told the fault.
QImage ReadWithinLimits(Prompts& prompts, const QString& path, const QByteArray& format, float scale,
                        const ImageLimits& limits) {
  // Stays Unreadable when the format is empty, so an extension without a decoder is told as an
  // error without the file being opened.
  ImageFault fault = ImageFault::Unreadable;
  QImage image;
  if (!format.isEmpty()) {
    QImageReader reader(path, format);
    image = ReadBoundedImage(reader, scale, limits, &fault);
  }
  TellImageFault(prompts, fault, limits);
  return image;
}

// Writes the image as a BMP file; an interrupted write leaves no half file.
bool SaveBmp(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The commit comes last and only after a complete save; without it QSaveFile drops its temporary
  // file and an earlier target stays as it was.
  return image.save(&file, "BMP") && platform::CommitFlushed(file);
}

}  // namespace

QString ChangedBmpFile() { return platform::paths::TempDir() + QStringLiteral("CBT.bmp"); }
QString ChangedPngFile() { return platform::paths::TempDir() + QStringLiteral("CBT.png"); }
QString PcxTempFile() { return platform::paths::TempDir() + QStringLiteral("TEST.PCX"); }

bool LoadPngScaled(Prompts& prompts, const QString& srcFile, const QString& dstFile, float scale,
                   const ImageLimits& limits) {
  if (!QFileInfo::exists(srcFile)) {
    TellError(prompts, "_Err_FileNotExist");
    return false;
  }
  if (Extension(srcFile) != QLatin1String(".png")) {
    TellError(prompts, "_E_IC");
    return false;
  }
  const QImage image = ReadWithinLimits(prompts, srcFile, "png", scale, limits);
  if (image.isNull()) return false;
  const QImage scaled = FlattenAndScale(image, scale);
  // RGB888 has no alpha channel and makes the BMP 24 bits deep.
  if (scaled.isNull() || !SaveBmp(scaled.convertToFormat(QImage::Format_RGB888), dstFile)) {
    TellError(prompts, "_E_IC");
    return false;
  }
  return true;
}

bool ConvertImageToMonoBmp(Prompts& prompts, const QString& srcFile, const QString& dstFile, float scale,
                           const ImageLimits& limits) {
  const MonoRaster raster = ConvertImageToMonoRaster(prompts, srcFile, scale, limits);
  // No notice is added here, since the raster conversion was handed the prompts itself.
  if (raster.IsNull()) return false;
  if (!SaveBmp(RasterToImage(raster), dstFile)) {
    TellError(prompts, "_E_IC");
    return false;
  }
  return true;
}

bool ConvertImageToPng(Prompts& prompts, const QString& srcFile, const QString& dstFile, const ImageLimits& limits) {
  if (!QFileInfo::exists(srcFile)) {
    TellError(prompts, "_Err_FileNotExist");
    return false;
  }
  const QString extension = Extension(srcFile);
  if (extension == QLatin1String(".png")) {
    // QFile::copy does not overwrite, so an existing target has to go first.
    QFile::remove(dstFile);
    if (QFile::copy(srcFile, dstFile)) return true;
  } else if (extension == QLatin1String(".jpg") || extension == QLatin1String(".bmp") ||
             extension == QLatin1String(".gif")) {
    const QImage image = ReadWithinLimits(prompts, srcFile, ImageFormatForFile(srcFile), 1.0f, limits);
    // ReadWithinLimits has already told the fault.
    if (image.isNull()) return false;
    QSaveFile file(dstFile);
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && platform::CommitFlushed(file)) return true;
  }
  // Reached by a failed copy, a failed write and an extension outside the list, ".jpeg" among
  // them.
  TellError(prompts, "_E_IC");
  return false;
}

}  // namespace core
