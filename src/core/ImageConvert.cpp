#include "core/ImageConvert.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "core/CurrentLanguage.h"
#include "core/MonoImage.h"
#include "core/PcxWriter.h"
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

bool LoadPngScaled(const QString& srcFile, const QString& dstFile, float scale) {
  if (!QFileInfo::exists(srcFile)) {
    ImageErrorBox(Language().errFileNotExist);
    return false;
  }
  if (Extension(srcFile) != QLatin1String(".png")) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  const QImage scaled = FlattenAndScale(ReadFirstFrame(srcFile, "png"), scale);
  if (scaled.isNull() || !SaveBmp(scaled.convertToFormat(QImage::Format_RGB888), dstFile)) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  return true;
}

bool ConvertImageToMonoBmp(const QString& srcFile, const QString& dstFile, float scale) {
  if (!QFileInfo::exists(srcFile)) {
    ImageErrorBox(Language().errFileNotExist);
    return false;
  }
  const QByteArray format = FormatForExtension(Extension(srcFile));
  const QImage scaled = format.isEmpty() ? QImage() : FlattenAndScale(ReadFirstFrame(srcFile, format), scale);
  if (scaled.isNull() || !SaveBmp(ToMonochrome(scaled), dstFile)) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  return true;
}

bool ConvertImageToPng(const QString& srcFile, const QString& dstFile) {
  if (!QFileInfo::exists(srcFile)) {
    ImageErrorBox(Language().errFileNotExist);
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
  if (!done) ImageErrorBox(Language().errImageConvert);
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
    ImageErrorBox(Language().errFileNotExist);
    return false;
  }
  QImageReader reader(fileName);
  QSize size = reader.size();
  if (!size.isValid()) size = reader.read().size();
  if (!size.isValid()) {
    ImageErrorBox(Language().errImageConvert);
    return false;
  }
  if (size.width() > maxWidth) {
    ImageErrorBox(Language().errImageTooWide);
    return false;
  }
  return true;
}

}  // namespace core
