/*
 * Checks the image conversions: packing rows and headers for PCX, and turning image files into
 * one-bit BMP, 24-bit BMP or PNG. The file tests share a fixture that supplies a test folder,
 * known error texts and scripted dialogs. They write a small source image, convert it and read the
 * result back with QImage. Refusals are judged by the recorded error boxes as well as the return
 * value, so a successful conversion must leave that list empty.
 */
#include "core/ImageConvert.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "core/CurrentLanguage.h"
#include "core/MonoImage.h"
#include "core/PcxWriter.h"
#include "core/LanguageTexts.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

namespace {

// Two digits make one byte, so the expected bytes can be written as they appear in a hex dump.
QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

struct RowCase {
  QByteArray row;
  QByteArray coded;
};

class PcxRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(PcxRowTest, CodesRunsOfAtMost63) {
  // Compared as hex text so that a failure prints readable bytes.
  EXPECT_EQ(core::EncodePcxRow(GetParam().row).toHex(' '), GetParam().coded.toHex(' '));
}

// A coded byte with its two top bits set is a run length in the low six bits, followed by the
// value. FFFFFF00C5 becomes C3 FF, 00, C1 C5: a lone C5 would be taken for a length and needs a
// run of one, while BF is the highest value that can stand alone. The length ends at 63, so 64
// zeros give FF 00 and then a single 00.
INSTANTIATE_TEST_SUITE_P(
    Cases, PcxRowTest,
    ::testing::Values(RowCase{Hex("FFFFFF00C5"), Hex("C3FF00C1C5")}, RowCase{QByteArray(64, '\0'), Hex("FF0000")},
                      RowCase{Hex("C0"), Hex("C1C0")}, RowCase{Hex("BF"), Hex("BF")},
                      RowCase{QByteArray(63, '\xAA'), Hex("FFAA")}, RowCase{QByteArray(126, '\0'), Hex("FF00FF00")},
                      RowCase{Hex("0102"), Hex("0102")}, RowCase{Hex("0101"), Hex("C201")}, RowCase{{}, {}}));

TEST(PcxHeader, FieldsOfANineByThreeImage) {
  QByteArray expected(128, '\0');
  // The corner at offset 8 is the last pixel, not the size: 9 × 3 gives 8 and 2, as little-endian
  // 16-bit values. At offset 66 stands the row length in bytes, where 9 one-bit pixels need 2.
  const std::pair<int, QByteArray> fields[] = {{0, Hex("0A050101")}, {8, Hex("08000200")}, {12, Hex("08000200")},
                                               {65, Hex("01")},      {66, Hex("0200")}};
  for (const auto& [offset, bytes] : fields) expected.replace(offset, bytes.size(), bytes);
  EXPECT_EQ(core::PcxHeader(9, 3).toHex(' '), expected.toHex(' '));
}

class ImageFileTest : public ::testing::Test {
 protected:
  // prompts_ is constructed before this runs, yet the boxes must show the texts set here. They
  // differ from one another, so a test can tell which error was reported.
  void SetUp() override {
    core::CurrentLanguage& language = core::Language();
    language.msgTitleError = "Error";
    language.errFileNotExist = "no such file";
    language.errImageConvert = "cannot convert";
    language.errImageTooWide = "too wide";
  }

  // Joins without a separator, so the root has to end with a slash.
  QString Path(const QString& name) const { return env_.Root() + name; }

  // 16 × 8: the left half black, the right half white.
  static QImage HalfAndHalf() {
    // The edge at x = 8 falls on the border of JPEG's 8 × 8 blocks, so each block is one flat
    // colour and survives the lossy format well.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
  }

  // The error texts shown so far.
  QStringList Errors() const {
    // Title and icon are checked on the way. These must be EXPECT checks, because a fatal ASSERT
    // cannot be used in a function that returns a value.
    QStringList texts;
    for (const auto& m : dialogs_.Messages()) {
      EXPECT_EQ(m.title, "Error");
      EXPECT_EQ(m.icon, platform::MsgIcon::Error);
      texts << m.text;
    }
    return texts;
  }

  static int BitsPerPixel(const QString& bmp) {
    // In a BMP the colour depth is a little-endian 16-bit value at offset 28: 14 bytes of file
    // header, then 14 into the info header. The temporary byte array lives until the end of the
    // expression, so the pointer stays valid while it is read.
    return qFromLittleEndian<quint16>(testenv::TestEnv::ReadFile(bmp).constData() + 28);
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  // The order of these members matters: the scope comes after the dialogs it installs and is
  // therefore destroyed first.
  platform::ScopedDialogs scope_{dialogs_};
  core::DialogPrompts prompts_{core::NoticeTexts(core::Language())};
};

// Two frames of 2 × 1 pixels: white-black, then black-white.
const QByteArray kTwoFrameGif = Hex(
    "474946383961" "0200010080" "0000" "000000FFFFFF"
    "2C000000000200010000" "02" "020C0A" "00"
    "2C000000000200010000" "02" "02440A" "00" "3B");

struct SourceCase {
  const char* name;
  const char* writeFormat;  // null: the GIF above
};

class MonoSourceTest : public ImageFileTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(MonoSourceTest, EveryDecoderGivesTheSameOneBitBmp) {
  const QString src = Path(GetParam().name);
  QImage expected = HalfAndHalf();
  if (GetParam().writeFormat) {
    ASSERT_TRUE(expected.save(src, GetParam().writeFormat, 100));
  } else {
    testenv::TestEnv::WriteFile(src, kTwoFrameGif);
    // The GIF must yield its first frame, white then black; the second frame would give the
    // reverse.
    expected = QImage(2, 1, QImage::Format_RGB32);
    expected.setPixel(0, 0, qRgb(255, 255, 255));
    expected.setPixel(1, 0, qRgb(0, 0, 0));
  }
  const QString dst = core::ChangedBmpFile();
  ASSERT_TRUE(core::ConvertImageToMonoBmp(prompts_, src, dst, 1.0f));
  EXPECT_TRUE(Errors().isEmpty());
  EXPECT_EQ(BitsPerPixel(dst), 1);
  const QImage result(dst);
  // Fatal, because the loop below reads both images at the same coordinates.
  ASSERT_EQ(result.size(), expected.size());
  for (int y = 0; y < result.height(); ++y)
    for (int x = 0; x < result.width(); ++x)
      EXPECT_EQ(qGray(result.pixel(x, y)), qGray(expected.pixel(x, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Decoders, MonoSourceTest,
                         ::testing::Values(SourceCase{"a.bmp", "BMP"}, SourceCase{"a.png", "PNG"},
                                           SourceCase{"a.jpg", "JPEG"}, SourceCase{"a.jpeg", "JPEG"},
                                           SourceCase{"first.gif", nullptr}));

struct RefusalCase {
  const char* name;
  bool create;
  const char* error;
};

class MonoRefusalTest : public ImageFileTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MonoRefusalTest, RefusesWithOneBox) {
  const QString src = Path(GetParam().name);
  // The file exists but holds plain text, which separates the conversion error from the
  // missing-file error.
  if (GetParam().create) testenv::TestEnv::WriteFile(src, "not an image");
  const QString dst = Path("out.bmp");
  EXPECT_FALSE(core::ConvertImageToMonoBmp(prompts_, src, dst, 1.0f));
  EXPECT_EQ(Errors(), QStringList{GetParam().error});
  // A refused conversion must not leave an output file behind.
  EXPECT_FALSE(QFile::exists(dst));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonoRefusalTest,
                         ::testing::Values(RefusalCase{"missing.png", false, "no such file"},
                                           RefusalCase{"upper.BMP", true, "cannot convert"},
                                           RefusalCase{"other.tif", true, "cannot convert"},
                                           RefusalCase{"noext", true, "cannot convert"},
                                           RefusalCase{"broken.png", true, "cannot convert"}));

// 5 × 0.5 is 2.5 and becomes 2, while 7 × 0.5 is 3.5 and becomes 4: a half goes to the even
// neighbour. At 0.05 the sides are 0.25 and 0.35, both round to 0, and the conversion is refused.
TEST_F(ImageFileTest, MonoConversionScalesHalvesToEven) {
  QImage image(5, 7, QImage::Format_RGB32);
  image.fill(Qt::black);
  ASSERT_TRUE(image.save(Path("s.png")));
  ASSERT_TRUE(core::ConvertImageToMonoBmp(prompts_, Path("s.png"), Path("s.bmp"), 0.5f));
  EXPECT_EQ(QImage(Path("s.bmp")).size(), QSize(2, 4));
  EXPECT_FALSE(core::ConvertImageToMonoBmp(prompts_, Path("s.png"), Path("none.bmp"), 0.05f)) << "nothing left to draw";
  EXPECT_EQ(Errors(), QStringList{"cannot convert"});
}

TEST_F(ImageFileTest, PngBecomesA24BitBmpOverWhite) {
  QImage image(4, 2, QImage::Format_ARGB32);
  image.fill(qRgb(200, 10, 10));
  // A fully transparent pixel whose colour is black. It must come out white, which shows that the
  // image is blended over white and the alpha is not just dropped.
  image.setPixel(3, 1, qRgba(0, 0, 0, 0));
  ASSERT_TRUE(image.save(Path("logo.png")));
  const QString dst = core::ChangedBmpFile();
  ASSERT_TRUE(core::LoadPngScaled(prompts_, Path("logo.png"), dst, 1.0f));
  EXPECT_EQ(BitsPerPixel(dst), 24);
  const QImage result(dst);
  ASSERT_EQ(result.size(), QSize(4, 2));
  EXPECT_EQ(result.pixel(0, 0), qRgb(200, 10, 10));
  EXPECT_EQ(result.pixel(3, 1), qRgb(255, 255, 255));
  ASSERT_TRUE(core::LoadPngScaled(prompts_, Path("logo.png"), Path("half.bmp"), 0.5f));
  EXPECT_EQ(QImage(Path("half.bmp")).size(), QSize(2, 1));
  EXPECT_TRUE(Errors().isEmpty());
}

// Both files hold valid images, so it is the name that gets them refused: the extension must be
// "png" in lower case. A missing file gets its own error text.
TEST_F(ImageFileTest, PngOnlyByExactExtension) {
  ASSERT_TRUE(HalfAndHalf().save(Path("logo.PNG"), "PNG"));
  ASSERT_TRUE(HalfAndHalf().save(Path("logo.bmp"), "BMP"));
  EXPECT_FALSE(core::LoadPngScaled(prompts_, Path("logo.PNG"), Path("o.bmp"), 1.0f));
  EXPECT_FALSE(core::LoadPngScaled(prompts_, Path("logo.bmp"), Path("o.bmp"), 1.0f));
  EXPECT_FALSE(core::LoadPngScaled(prompts_, Path("gone.png"), Path("o.bmp"), 1.0f));
  EXPECT_EQ(Errors(), QStringList({"cannot convert", "cannot convert", "no such file"}));
}

struct PngSourceCase {
  const char* name;
  const char* writeFormat;  // null: the GIF above
  bool copied;              // a PNG is copied byte for byte
};

class PngSourceTest : public ImageFileTest, public ::testing::WithParamInterface<PngSourceCase> {};

TEST_P(PngSourceTest, ScreenImageBecomesAPng) {
  const QString src = Path(GetParam().name);
  if (GetParam().writeFormat)
    ASSERT_TRUE(HalfAndHalf().save(src, GetParam().writeFormat, 100));
  else
    testenv::TestEnv::WriteFile(src, kTwoFrameGif);
  const QString dst = Path("screen.png");
  // The target already exists, so the conversion has to replace it; the signature check below
  // would fail on the old text.
  testenv::TestEnv::WriteFile(dst, "an older file");
  ASSERT_TRUE(core::ConvertImageToPng(prompts_, src, dst));
  EXPECT_TRUE(Errors().isEmpty());
  EXPECT_TRUE(testenv::TestEnv::ReadFile(dst).startsWith("\x89PNG"));
  if (GetParam().copied) {
    EXPECT_EQ(testenv::TestEnv::ReadFile(dst), testenv::TestEnv::ReadFile(src));
  }
  // Naming the format makes QImage read the file as PNG, whatever its extension says.
  const QImage result(dst, "PNG");
  if (!GetParam().writeFormat) {
    ASSERT_EQ(result.size(), QSize(2, 1));
    EXPECT_EQ(qGray(result.pixel(1, 0)), 0) << "the first frame of the GIF";
    return;
  }
  ASSERT_EQ(result.size(), QSize(16, 8));
  // Ranges instead of exact values, because JPEG is lossy. The two points lie well inside the
  // black and the white half, away from the edge.
  EXPECT_LT(qGray(result.pixel(2, 3)), 30);
  EXPECT_GT(qGray(result.pixel(13, 3)), 225);
}

INSTANTIATE_TEST_SUITE_P(Sources, PngSourceTest,
                         ::testing::Values(PngSourceCase{"logo.png", "PNG", true},
                                           PngSourceCase{"a.jpg", "JPEG", false}, PngSourceCase{"a.bmp", "BMP", false},
                                           PngSourceCase{"first.gif", nullptr, false}));

// This conversion is stricter than the one to a one-bit BMP: a valid .jpeg file is refused here
// but accepted there. An upper-case extension is refused as well, though the content is a real
// PNG.
TEST_F(ImageFileTest, PngConversionTestsTheExtensionExactly) {
  ASSERT_TRUE(HalfAndHalf().save(Path("logo.PNG"), "PNG"));
  ASSERT_TRUE(HalfAndHalf().save(Path("photo.jpeg"), "JPEG"));
  EXPECT_FALSE(core::ConvertImageToPng(prompts_, Path("logo.PNG"), Path("o.png")));
  EXPECT_FALSE(core::ConvertImageToPng(prompts_, Path("photo.jpeg"), Path("o.png")));
  EXPECT_FALSE(core::ConvertImageToPng(prompts_, Path("gone.png"), Path("o.png")));
  EXPECT_EQ(Errors(), QStringList({"cannot convert", "cannot convert", "no such file"}));
  EXPECT_FALSE(QFile::exists(Path("o.png")));
}

TEST_F(ImageFileTest, TemporaryFilesStayInThePrivateFolder) {
  // These paths must lie in the cache folder of the test root and not in the program folder. The
  // check is on the paths alone and creates no files.
  for (const QString& file : {core::ChangedBmpFile(), core::ChangedPngFile(), core::PcxTempFile()}) {
    EXPECT_TRUE(file.startsWith(env_.Root() + "cache/")) << file.toStdString();
    EXPECT_FALSE(file.startsWith(env_.ProgramDir()));
  }
}

}  // namespace
