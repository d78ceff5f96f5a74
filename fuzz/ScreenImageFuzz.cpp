// A logo picture to the screen image: the PNG header chunk's reading, the
// picture's size measured against the screen before it is decoded, and the
// screen image it becomes. Properties: the header chunk's numbers are the
// bytes behind its tag; a picture is read only within 320 x 240, otherwise one
// of the three refusals names why; the screen image is its 32-byte header with
// the picture's size and flag, and one RGB565 value per pixel, column after
// column.
//
// Input: byte 0 the decoder the picture is read with; the rest is the file.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

#include "FuzzCheck.h"
#include "downloads/ScreenImage.h"

namespace {

constexpr const char* kFormats[] = {"png", "bmp", "jpeg", "gif"};

void CheckHeaderChunk(const QByteArray& file) {
  const downloads::PngHeader header = downloads::ReadPngHeader(file);
  const qsizetype tag = file.left(32).indexOf("IHDR", 12);
  FUZZ_CHECK(header.found == (tag >= 0 && tag + 14 <= qMin<qsizetype>(file.size(), 32)));
  if (!header.found) return;
  FUZZ_CHECK(header.width == qFromBigEndian<std::uint32_t>(file.constData() + tag + 4));
  FUZZ_CHECK(header.height == qFromBigEndian<std::uint32_t>(file.constData() + tag + 8));
  FUZZ_CHECK(header.colourType == static_cast<std::uint8_t>(file[tag + 13]));
}

void CheckScreenImage(const QImage& picture, bool transparent) {
  const QByteArray image = downloads::EncodeScreenImage(picture, transparent);
  const int width = picture.width();
  const int height = picture.height();
  FUZZ_CHECK(image.size() == downloads::kScreenImageHeaderSize + qsizetype(width) * height * 2);
  const auto u16 = [&image](int offset) { return qFromLittleEndian<std::uint16_t>(image.constData() + offset); };
  FUZZ_CHECK(u16(0) == width && u16(2) == height && u16(4) == 2 * width && image[6] == 16);
  FUZZ_CHECK(image[24] == (transparent ? 1 : 0));
  for (int i = 7; i < downloads::kScreenImageHeaderSize; ++i) FUZZ_CHECK(i == 24 || image[i] == 0);
  const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
  int offset = downloads::kScreenImageHeaderSize;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y, offset += 2) FUZZ_CHECK(u16(offset) == downloads::Rgb565(pixels.pixel(x, y)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  CheckHeaderChunk(file);

  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, kFormats[data[0] % 4]);
  QImage picture;
  const char* fault = downloads::ReadScreenPicture(reader, &picture);
  if (fault != nullptr) {
    FUZZ_CHECK(picture.isNull());
    FUZZ_CHECK(!std::strcmp(fault, "_E_PTW") || !std::strcmp(fault, "_E_PTH") || !std::strcmp(fault, "_E_IC"));
    return 0;
  }
  FUZZ_CHECK(!picture.isNull());
  FUZZ_CHECK(picture.width() <= downloads::kMaxLogoWidth && picture.height() <= downloads::kMaxLogoHeight);
  CheckScreenImage(picture, (data[0] & 0x80) != 0);
  return 0;
}
