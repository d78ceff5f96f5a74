/*
 * Checks logo pictures and lays them out as the bytes of a screen image. ReadScreenPicture works
 * through an image reader, while ReadPngHeader looks only at raw file bytes and decodes nothing.
 * EncodeScreenImage takes its transparency flag from the caller and does not derive it from the
 * picture's alpha.
 */
#include "downloads/ScreenImage.h"

#include <QImageReader>
#include <QtEndian>

#include "core/ImageLimits.h"

namespace downloads {

namespace {

constexpr int kTagSearchStart = 12;
constexpr int kTransparencyOffset = 24;
constexpr char kBitsPerPixel = 16;

void PutU16(QByteArray& bytes, int offset, std::uint16_t value) {
  qToLittleEndian(value, bytes.data() + offset);
}

}  // namespace

const char* ScreenSizeFault(QSize size) {
  if (size.width() > kMaxLogoWidth) return "_E_PTW";
  if (size.height() > kMaxLogoHeight) return "_E_PTH";
  return nullptr;
}

const char* ReadScreenPicture(QImageReader& reader, QImage* picture) {
  *picture = QImage();
  reader.setAutoTransform(false);
  // The claimed size is tested before read(), so a picture that declares itself too large is
  // turned away without being decoded.
  const QSize claimed = core::ClaimedImageSize(reader);
  if (!claimed.isValid()) return "_E_IC";
  if (const char* fault = ScreenSizeFault(claimed)) return fault;
  QImage read = reader.read();
  if (read.isNull()) return "_E_IC";
  // The decoded size is tested again because it need not match the claim; the caller's picture is
  // filled only after both tests.
  if (const char* fault = ScreenSizeFault(read.size())) return fault;
  *picture = read;
  return nullptr;
}

PngHeader ReadPngHeader(const QByteArray& fileStart) {
  PngHeader header;
  const QByteArray head = fileStart.left(32);
  const qsizetype tag = head.indexOf("IHDR", kTagSearchStart);
  // The last byte read is the colour type at tag + 13. With the tag at 12, at least 26 bytes are
  // needed.
  if (tag < 0 || tag + 14 > head.size()) return header;
  header.found = true;
  header.width = qFromBigEndian<std::uint32_t>(head.constData() + tag + 4);
  header.height = qFromBigEndian<std::uint32_t>(head.constData() + tag + 8);
  header.colourType = static_cast<std::uint8_t>(head[tag + 13]);
  return header;
}

bool HasTransparencyChannel(std::uint8_t colourType) { return colourType == 4 || colourType == 6; }

std::uint16_t Rgb565(QRgb colour) {
  // Red 255, green 128, blue 0 gives 0xF800 | 0x0400 = 0xFC00.
  return static_cast<std::uint16_t>(((qRed(colour) & 0xF8) << 8) | ((qGreen(colour) & 0xFC) << 3) |
                                    (qBlue(colour) >> 3));
}

QByteArray EncodeScreenImage(const QImage& picture, bool transparent) {
  const int width = picture.width();
  const int height = picture.height();
  // The header holds the column size 2 x width in 16 bits.
  if (picture.isNull() || width > 0x7FFF || height > 0xFFFF) return {};
  const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
  // The zero fill supplies the header bytes not written below. Widening width first keeps the
  // product out of int arithmetic.
  QByteArray bytes(kScreenImageHeaderSize + static_cast<qsizetype>(width) * height * 2, '\0');
  PutU16(bytes, 0, static_cast<std::uint16_t>(width));
  PutU16(bytes, 2, static_cast<std::uint16_t>(height));
  PutU16(bytes, 4, static_cast<std::uint16_t>(2 * width));
  bytes[6] = kBitsPerPixel;
  bytes[kTransparencyOffset] = transparent ? 1 : 0;
  int offset = kScreenImageHeaderSize;
  // Pixel (x, y) lands at 32 + 2 * (x * height + y); at height 240, pixel (1, 0) is at 512.
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      PutU16(bytes, offset, Rgb565(pixels.pixel(x, y)));
      offset += 2;
    }
  }
  return bytes;
}

}  // namespace downloads
