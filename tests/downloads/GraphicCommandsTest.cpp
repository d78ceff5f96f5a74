// The graphic commands an image becomes, in golden bytes: ZPL ~DGE, the DPL
// image download, EPL GM with its PCX, TSPL DOWNLOAD with its 62-byte BMP; the
// raster they are built from matches the one-bit conversion; the BMP and PCX
// they carry decode to the same pixels.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>

#include "core/MonoImage.h"
#include "core/MonoRaster.h"
#include "core/PcxWriter.h"
#include "downloads/GraphicCommands.h"

namespace {

using namespace downloads;

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// Ten pixels wide, two rows: row 0 black at x = 0 only, row 1 all black.
core::MonoRaster TenByTwo() {
  core::MonoRaster raster;
  raster.width = 10;
  raster.height = 2;
  raster.rowBytes = 2;
  raster.bits = Hex("7FC0" "0000");
  return raster;
}

core::MonoRaster Blank(int width, int height) {
  core::MonoRaster raster;
  raster.width = width;
  raster.height = height;
  raster.rowBytes = core::RasterRowBytes(width);
  raster.bits = QByteArray(qsizetype(raster.rowBytes) * height, '\xFF');
  return raster;
}

// An independent reading of a one-bit, one-plane PCX file (run-length coded).
QImage DecodePcx(const QByteArray& pcx) {
  const int width = qFromLittleEndian<quint16>(pcx.constData() + 8) + 1;
  const int height = qFromLittleEndian<quint16>(pcx.constData() + 10) + 1;
  const int bytesPerLine = qFromLittleEndian<quint16>(pcx.constData() + 66);
  QByteArray plain;
  for (qsizetype i = 128; i < pcx.size();) {
    const auto b = static_cast<unsigned char>(pcx[i++]);
    if ((b & 0xC0) == 0xC0) plain += QByteArray(b & 0x3F, pcx[i++]);
    else plain += static_cast<char>(b);
  }
  QImage image(width, height, QImage::Format_Mono);
  image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), plain.constData() + qsizetype(y) * bytesPerLine, (width + 7) / 8);
  return image;
}

bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (qGray(a.pixel(x, y)) != qGray(b.pixel(x, y))) return false;
  return true;
}

core::MonoRaster Noise(int width, int height) {
  core::MonoRaster raster = Blank(width, height);
  QRandomGenerator random(width * 7919 + height);
  for (char& c : raster.bits) c = static_cast<char>(random.bounded(256));
  return core::RasterFromMonoImage(core::RasterToImage(raster));  // fill bits cleared
}

TEST(GraphicCommands, ZplInvertsAndClearsTheFillBits) {
  EXPECT_EQ(ZplGraphicCommand("LOGO.GRF", TenByTwo()), QByteArray("^XA\r\n~DGE:LOGO.GRF,4,2,8000FFC0^XZ\r\n"));
  const QByteArray wide = ZplGraphicCommand("A.GRF", Blank(100, 50));
  EXPECT_TRUE(wide.startsWith("^XA\r\n~DGE:A.GRF,650,13,"));
  EXPECT_EQ(wide.size() - QByteArray("^XA\r\n~DGE:A.GRF,650,13,^XZ\r\n").size(), 1300);
  EXPECT_EQ(wide.mid(24, 26), QByteArray(26, '0')) << "white is 0, fill bits too";
}

TEST(GraphicCommands, TsplSendsTheBmpBottomUpWithWhiteFill) {
  const QByteArray header = Hex("424D42000000" "00000000" "3E000000" "28000000" "10000000" "02000000" "0100" "0100"
                                "00000000" "04000000" "00000000000000000000000000000000" "00000000" "FFFFFF00");
  EXPECT_EQ(BMPHeaderbyte(4, 16, 2), header);
  EXPECT_EQ(TsplDownloadCommand("LOGO.BMP", TenByTwo(), false),
            "DOWNLOAD E,\"LOGO.BMP\",66," + header + Hex("003F" "7FFF"));
  EXPECT_EQ(TsplDownloadCommand("LOGO.BMP", TenByTwo(), true).right(4), Hex("7FFF" "003F")) << "top row first";

  const QByteArray wide = TsplDownloadCommand("W", Blank(100, 50), false);
  const QByteArray prefix = "DOWNLOAD E,\"W\",712,";
  ASSERT_TRUE(wide.startsWith(prefix));
  EXPECT_EQ(qFromLittleEndian<quint32>(wide.constData() + prefix.size() + 18), 104u) << "width raised to 8";
  EXPECT_EQ(wide.size(), prefix.size() + 712);
  const QByteArray exact = TsplDownloadCommand("W", Blank(96, 3), false);
  EXPECT_EQ(qFromLittleEndian<quint32>(exact.constData() + QByteArray("DOWNLOAD E,\"W\",98,").size() + 18), 96u)
      << "a width of whole bytes stays";
}

TEST(GraphicCommands, DplCarriesTheBmpFileBehindItsControlCodes) {
  const QByteArray bmp = core::EncodeMonoBmp(TenByTwo());
  EXPECT_EQ(DplImageCommand("LOGO.PNG", bmp, {}), Hex("014402") + "IEBLOGO.PNG\r" + bmp);
  EXPECT_EQ(DplImageCommand("X", bmp, {'~', '^', '\x0D'}).left(7), QByteArray("~D^IEBX"));
}

TEST(GraphicCommands, EplCarriesThePcxFile) {
  const QByteArray pcx = EncodeRasterPcx(TenByTwo());
  EXPECT_EQ(pcx, core::PcxHeader(10, 2) + Hex("7F" "C1C0" "C200"));
  EXPECT_EQ(EplGraphicCommand("LOGO.PCX", pcx), "GM\"LOGO.PCX\"" + QByteArray::number(pcx.size()) + "\r\n" + pcx);
  EXPECT_EQ(QByteArray(kEplTrailer), QByteArray("\r\n"));
}

TEST(GraphicCommands, PcxOfAnImageWhoseWidthIsNotAMultipleOfEight) {
  QImage image(9, 3, QImage::Format_ARGB32);
  image.fill(Qt::white);  // row 0: nine white pixels
  for (int x = 0; x < 9; ++x) image.setPixel(x, 1, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  image.setPixel(0, 2, qRgb(127, 127, 127));  // just below the threshold: black
  image.setPixel(1, 2, qRgb(128, 128, 128));  // at the threshold: white
  image.setPixel(2, 2, qRgba(0, 0, 0, 0));    // transparent: white
  for (int x = 3; x < 9; ++x) image.setPixel(x, 2, qRgb(0, 0, 30));
  const QByteArray rows = Hex("C1FF80") + Hex("5500") + Hex("6000");
  EXPECT_EQ(EncodeRasterPcx(core::RasterFromImage(image, 1.0f)).toHex(' '), (core::PcxHeader(9, 3) + rows).toHex(' '));
}

TEST(GraphicCommands, FlipSwapsRowsAndKeepsTheMiddleOne) {
  struct Case {
    int height;
    QByteArray before, after;
  };
  for (const Case& c : {Case{1, Hex("01"), Hex("01")}, Case{2, Hex("0102"), Hex("0201")},
                        Case{3, Hex("010203"), Hex("030201")}, Case{4, Hex("01020304"), Hex("04030201")}}) {
    QByteArray rows = c.before;
    FlipBitmapRows(rows, 8, c.height);
    EXPECT_EQ(rows.toHex(), c.after.toHex()) << c.height;
  }
  QByteArray twoByteRows = Hex("AABB" "CCDD" "EEFF");
  FlipBitmapRows(twoByteRows, 9, 3);
  EXPECT_EQ(twoByteRows, Hex("EEFF" "CCDD" "AABB"));
}

// The files the commands carry decode with readers that share no code with them.
TEST(GraphicCommands, BmpAndPcxDecodeToTheRaster) {
  for (const QSize size : {QSize(1, 1), QSize(10, 2), QSize(33, 17), QSize(64, 5), QSize(130, 9)}) {
    const core::MonoRaster raster = Noise(size.width(), size.height());
    const QImage expected = core::RasterToImage(raster);
    EXPECT_TRUE(SamePixels(QImage::fromData(core::EncodeMonoBmp(raster), "BMP"), expected)) << size.width();
    EXPECT_TRUE(SamePixels(DecodePcx(EncodeRasterPcx(raster)), expected)) << size.width();
    // The BMP written a row at a time is the same file, padding included.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    EXPECT_TRUE(core::WriteMonoBmp(raster, written));
    EXPECT_EQ(written.data().toHex(), core::EncodeMonoBmp(raster).toHex()) << size.width();
  }
  // The TSPL bitmap is a standard BMP where its rows need no alignment.
  const core::MonoRaster raster = Noise(32, 6);
  const QByteArray command = TsplDownloadCommand("T", raster, false);
  const QImage tspl = QImage::fromData(command.mid(QByteArray("DOWNLOAD E,\"T\",86,").size()), "BMP");
  EXPECT_TRUE(SamePixels(tspl, core::RasterToImage(raster)));
}

// A one-bit image is taken as it stands, each index black or white by its
// colour: a decoded BMP lists white first.
TEST(GraphicCommands, AOneBitImageGivesTheRasterOfItsPixels) {
  const core::MonoRaster expected = Noise(13, 3);
  const QImage image = core::RasterToImage(expected);
  QImage whiteFirst = image;
  whiteFirst.invertPixels();
  whiteFirst.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  ASSERT_TRUE(SamePixels(whiteFirst, image));
  const QImage decodedBmp = QImage::fromData(core::EncodeMonoBmp(expected), "BMP");
  for (const QImage& source : {image, whiteFirst, image.convertToFormat(QImage::Format_MonoLSB), decodedBmp})
    EXPECT_EQ(core::RasterFromMonoImage(source).bits.toHex(), expected.bits.toHex()) << source.colorTable().value(0);
}

// The raster is the one-bit conversion's, transparent parts white, at every scale.
TEST(GraphicCommands, RasterMatchesTheMonochromeConversion) {
  QImage image(37, 23, QImage::Format_ARGB32);
  QRandomGenerator random(5);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate());
  for (const float scale : {1.0f, 1.5f, 0.5f, 3.0f}) {
    const QImage expected = core::ToMonochrome(core::FlattenAndScale(image, scale));
    const core::MonoRaster raster = core::RasterFromImage(image, scale);
    EXPECT_TRUE(SamePixels(core::RasterToImage(raster), expected)) << scale;
    EXPECT_EQ(raster.rowBytes, (expected.width() + 7) / 8);
  }
  EXPECT_TRUE(core::RasterFromImage(image, 0.01f).IsNull());
  EXPECT_TRUE(core::RasterFromImage(QImage(), 1.0f).IsNull());
}

}  // namespace
