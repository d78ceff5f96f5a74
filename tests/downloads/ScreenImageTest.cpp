// The screen image byte for byte: the header, RGB565 pixels column after
// column, the transparency flag from the PNG header chunk, and a real
// picture that comes back from its bytes. The logo chooser takes only a
// picture that fits the screen and decodes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include "core/CurrentLanguage.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/ScreenDownloadFlow.h"
#include "downloads/ScreenImage.h"
#include "platform/Dialogs.h"
#include "support/ImageBytes.h"
#include "support/TestEnv.h"

namespace {

using namespace downloads;

// Builds the 32 header bytes the tests expect, with zeros everywhere but in the five bytes set
// here. Each number gets a single byte, and the fifth byte holds twice the width, so this serves
// widths up to 127 and heights up to 255. A 23 by 17 picture gives 23, 17 and 46.
QByteArray Header(int width, int height, char flag) {
  QByteArray header(32, '\0');
  header[0] = static_cast<char>(width);
  header[2] = static_cast<char>(height);
  header[4] = static_cast<char>(2 * width);
  header[6] = 0x10;
  header[24] = flag;
  return header;
}

// The list runs row by row: in a picture two wide, entry 2 lands at column 0, row 1. It must hold
// width times height colours, because QImage leaves pixels that are not set uninitialised.
QImage Picture(int width, int height, const QList<QRgb>& rowMajor) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int i = 0; i < rowMajor.size(); ++i) picture.setPixel(i % width, i / width, rowMajor[i]);
  return picture;
}

TEST(ScreenImage, TwoByOneIsItsHeaderAndOneColumnAfterTheOther) {
  const QImage picture = Picture(2, 1, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
  // Red is 0xF800 and blue 0x001F; stored low byte first they read 00 F8 and 1F 00.
  EXPECT_EQ(EncodeScreenImage(picture, false), Header(2, 1, 0) + QByteArray::fromHex("00F81F00"));
  EXPECT_EQ(EncodeScreenImage(picture, true), Header(2, 1, 1) + QByteArray::fromHex("00F81F00"));
}

TEST(ScreenImage, OneColumnGoesTopToBottom) {
  const QImage column = Picture(1, 2, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
  // The pixel bytes equal those of the two by one picture above, so only the header tells the two
  // shapes apart.
  EXPECT_EQ(EncodeScreenImage(column, false), Header(1, 2, 0) + QByteArray::fromHex("00F81F00"));
  // Two columns: column 0 top to bottom, then column 1.
  const QImage square = Picture(2, 2, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)});
  // The rows are red, green and blue, white; read by columns that is red, blue, green, white,
  // hence 00F8 1F00 E007 FFFF.
  EXPECT_EQ(EncodeScreenImage(square, false).mid(32), QByteArray::fromHex("00F81F00E007FFFF"));
}

TEST(ScreenImage, PixelsKeepTheHighBitsOfEachColour) {
  // 7, 3, 7 lies just below the lowest bit kept of each colour and gives 0, while 8, 4, 8 sets
  // exactly those bits: 0x0800 + 0x0020 + 0x0001 = 0x0821. The last case shows that alpha does not
  // change the value.
  const struct {
    QRgb colour;
    std::uint16_t value;
  } cases[] = {{qRgb(255, 0, 0), 0xF800},   {qRgb(0, 255, 0), 0x07E0},   {qRgb(0, 0, 255), 0x001F},
               {qRgb(255, 255, 255), 0xFFFF}, {qRgb(7, 3, 7), 0x0000},    {qRgb(8, 4, 8), 0x0821},
               {qRgba(255, 0, 0, 0), 0xF800}};
  for (const auto& c : cases) EXPECT_EQ(Rgb565(c.colour), c.value) << std::hex << c.colour;
}

TEST(ScreenImage, TooLargeOrNullPicturesGiveNoImage) {
  EXPECT_TRUE(EncodeScreenImage(QImage(), false).isEmpty());
  // 0x8000 is the first width whose double, 0x10000, needs more than 16 bits.
  EXPECT_TRUE(EncodeScreenImage(QImage(0x8000, 1, QImage::Format_RGB32), false).isEmpty());
}

// A PNG's first bytes: signature, the header chunk's length and tag, width,
// height, bit depth and colour type.
QByteArray PngStart(std::uint32_t width, std::uint32_t height, std::uint8_t colourType) {
  QByteArray bytes = QByteArray::fromHex("89504E470D0A1A0A0000000D") + "IHDR";
  QByteArray numbers(8, '\0');
  qToBigEndian(width, numbers.data());
  qToBigEndian(height, numbers.data() + 4);
  bytes += numbers;
  bytes += '\x08';
  bytes += static_cast<char>(colourType);
  // 26 bytes are filled by now, so six zeros follow. They stand where a checksum would be, which
  // makes this input for the header reader only, not a picture to decode.
  bytes += QByteArray(32 - bytes.size(), '\0');
  return bytes;
}

TEST(ScreenImage, TheHeaderChunkGivesSizeAndTransparency) {
  for (const std::uint8_t type : {0, 2, 3, 4, 6}) {
    const PngHeader header = ReadPngHeader(PngStart(320, 240, type));
    ASSERT_TRUE(header.found);
    EXPECT_EQ(header.width, 320u);
    EXPECT_EQ(header.height, 240u);
    EXPECT_EQ(header.colourType, type);
    // The type is cast for the message because a std::uint8_t would print as a character.
    EXPECT_EQ(HasTransparencyChannel(type), type == 4 || type == 6) << int(type);
  }
  EXPECT_FALSE(ReadPngHeader(QByteArray(32, 'x')).found);
  // 20 bytes end right after the width, so signature and tag are intact but the height and colour
  // type are gone.
  EXPECT_FALSE(ReadPngHeader(PngStart(1, 1, 2).left(20)).found) << "a cut header chunk";
}

TEST(ScreenImage, ARealPictureComesBackFromItsBytes) {
  // The alpha format makes the saved PNG carry transparency, which the flag of 1 in the expected
  // header relies on. Unequal sides expose swapped rows and columns.
  QImage original(23, 17, QImage::Format_ARGB32);
  for (int y = 0; y < original.height(); ++y)
    for (int x = 0; x < original.width(); ++x) original.setPixel(x, y, qRgba(x * 11, y * 15, (x * y) % 256, 128));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(original.save(&buffer, "PNG"));
  const PngHeader header = ReadPngHeader(png);
  ASSERT_TRUE(header.found);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(png, "PNG"));

  const QByteArray image = EncodeScreenImage(decoded, HasTransparencyChannel(header.colourType));
  ASSERT_EQ(image.size(), 32 + 23 * 17 * 2);
  EXPECT_EQ(image.left(32), Header(23, 17, 1));
  int offset = 32;
  // Columns form the outer loop to follow the order of the bytes, so the offset simply grows by
  // two per pixel.
  for (int x = 0; x < 23; ++x) {
    for (int y = 0; y < 17; ++y, offset += 2) {
      const std::uint16_t value = qFromLittleEndian<std::uint16_t>(image.constData() + offset);
      // Shifting back leaves the dropped low bits at zero, so the original is masked the same way
      // before comparing: a red of 11 is stored as 1 and comes back as 8, which is 11 & 0xF8.
      const QRgb back = qRgb((value >> 11) << 3, ((value >> 5) & 0x3F) << 2, (value & 0x1F) << 3);
      const QRgb want = original.pixel(x, y);
      ASSERT_EQ(back, qRgb(qRed(want) & 0xF8, qGreen(want) & 0xFC, qBlue(want) & 0xF8)) << x << "," << y;
    }
  }
}

struct LogoCase {
  const char* name;
  QByteArray bytes;
  const char* box;  // empty: accepted
};

class LogoChooser : public ::testing::TestWithParam<LogoCase> {
 protected:
  // These two texts are set in the language record in the same bracketed form that the test's
  // lookup returns, so a case can name its expected box by key whatever the real wording is.
  void SetUp() override {
    core::Language().msgTitleError = QStringLiteral("<_MSG_Title_Error>");
    core::Language().errImageConvert = QStringLiteral("<_E_IC>");
  }
  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  // Holds a reference to the scripted dialogs, so it must be declared after them: it is then built
  // later and destroyed first.
  platform::ScopedDialogs scope_{dialogs_};
};

// The size a picture claims is tested before it is converted or decoded, and a
// picture that fits but does not decode is refused too.
TEST_P(LogoChooser, TakesOnlyAPictureThatFitsTheScreenAndDecodes) {
  const LogoCase& c = GetParam();
  const QString path = testenv::TestEnv::WriteFile(env_.Root() + QString::fromLatin1(c.name), c.bytes);
  const TextLookup texts = [](const QString& key) { return u'<' + key + u'>'; };
  EXPECT_EQ(core::PresentOutcome(AcceptScreenFile(path, 1, 1 << 30), texts), *c.box == '\0');
  QStringList boxes;
  for (const auto& m : dialogs_.Messages()) boxes << m.text;
  // Comparing the whole list also catches a second box for one refusal, or a box beside an
  // accepted picture.
  EXPECT_EQ(boxes, *c.box == '\0' ? QStringList() : QStringList{QString::fromLatin1(c.box)});
}

// 320 by 240 passes and one pixel more on either side is refused, for bottom-up and top-down
// bitmaps alike. The cut PNG keeps its header chunk within its 60 bytes, so its size fits and only
// decoding can refuse it. The huge bitmap sizes are multiples of 65536 (170 and 90 times), so a
// size cut to 16 bits would read as 0 and slip under the limit.
INSTANTIATE_TEST_SUITE_P(
    Pictures, LogoChooser,
    ::testing::Values(LogoCase{"text.png", "not a picture", "<_E_IC>"},
                      LogoCase{"cut.png", testenv::UniformPng(10, 10, 2, 8, 0x80).left(60), "<_E_IC>"},
                      LogoCase{"wide.bmp", testenv::BmpClaiming(11141120, 3, 75), "<_E_PTW>"},
                      LogoCase{"tall.bmp", testenv::BmpClaiming(22, 5898240, 74), "<_E_PTH>"},
                      LogoCase{"screen.png", testenv::UniformPng(320, 240, 2, 8, 0x80), ""},
                      LogoCase{"wider.png", testenv::UniformPng(321, 240, 2, 8, 0x80), "<_E_PTW>"},
                      LogoCase{"higher.png", testenv::UniformPng(320, 241, 6, 8, 0x80), "<_E_PTH>"},
                      LogoCase{"screen.bmp", testenv::UniformBmp8(320, 240, 0x80), ""},
                      LogoCase{"top-down.bmp", testenv::UniformBmp8(320, 240, 0x80, true), ""},
                      LogoCase{"higher-top-down.bmp", testenv::UniformBmp8(320, 241, 0x80, true), "<_E_PTH>"}));

}  // namespace
