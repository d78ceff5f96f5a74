// A PNG, JPEG or BMP, at its own size or scaled, is converted a band of rows
// at a time and gives the raster of the whole picture, for every kind of each
// and a magnifying, a reducing and an uneven scale; what the
// row readers do not take (interlaced PNG, 16-bit samples with transparency,
// BMP coded in runs) is read whole, with the same result. A damaged PNG (in
// its rows or after them), a JPEG damaged after its rows and a BMP cut short
// are no picture, as the whole-picture readers refuse them.
#include "core/RowReader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <tuple>

#include "core/MonoRaster.h"
#include "support/ImageBytes.h"

namespace {

QImage Noise(QImage::Format format, bool transparent) {
  QImage image(37, 150, QImage::Format_ARGB32);
  QRandomGenerator random(37);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = random.generate();
      image.setPixel(x, y, transparent ? colour : (colour | 0xFF000000u));
    }
  return image.convertToFormat(format);
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return bytes;
}

// A label-like picture (noise does not survive JPEG's compression as such).
QByteArray Jpeg(QImage::Format format, bool progressive) {
  QImage image(203, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int x = 0; x < image.width(); x += 9) painter.fillRect(x, 10, 3 + x % 5, 90, QColor(x % 256, 40, 200));
  painter.setPen(QPen(Qt::black, 3));
  painter.drawEllipse(QPoint(100, 110), 80, 30);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  writer.setQuality(60);
  EXPECT_TRUE(writer.write(image.convertToFormat(format)));
  return bytes;
}

struct RowsCase {
  const char* name;
  const char* format;
  std::function<QByteArray()> bytes;
  bool byRows;          // a row reader takes it
  bool refused = false;  // no picture: "_E_IC"
};

class RowReaders : public ::testing::TestWithParam<std::tuple<RowsCase, float>> {};

TEST_P(RowReaders, GiveTheRasterOfTheWholePicture) {
  const RowsCase& kind = std::get<0>(GetParam());
  const float scale = std::get<1>(GetParam());
  const QByteArray format = kind.format;
  QByteArray bytes = kind.bytes();
  QBuffer rows(&bytes);
  rows.open(QIODevice::ReadOnly);
  EXPECT_EQ(core::OpenRowReader(rows, format) != nullptr, kind.byRows);

  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  core::ImageFault fault = core::ImageFault::None;
  const core::MonoRaster raster = core::ReadMonoRaster(device, format, scale, {1248, 12000}, &fault);
  if (kind.refused) {
    EXPECT_EQ(fault, core::ImageFault::Unreadable);
    EXPECT_TRUE(raster.IsNull());
    return;
  }
  const QImage whole = QImage::fromData(bytes, format);
  ASSERT_FALSE(whole.isNull());
  const core::MonoRaster expected = core::RasterFromImage(whole, scale);
  EXPECT_EQ(fault, core::ImageFault::None);
  EXPECT_EQ(QSize(raster.width, raster.height), QSize(expected.width, expected.height));
  EXPECT_EQ(raster.bits.toHex(), expected.bits.toHex());
}

QByteArray WithPalette() {
  QImage image = Noise(QImage::Format_Indexed8, false);
  QList<QRgb> table = image.colorTable();
  for (int i = 0; i < table.size(); i += 3) table[i] = qRgba(qRed(table[i]), qGreen(table[i]), 0, i % 256);
  image.setColorTable(table);
  return Png(image);
}

// Opaque rows, then 64 rows with transparency, then opaque rows again.
QByteArray OpaqueAndTransparentBands() {
  QImage image = Noise(QImage::Format_ARGB32, true);
  for (int y = 0; y < image.height(); ++y)
    if (y / 64 != 1)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, image.pixel(x, y) | 0xFF000000u);
  return Png(image);
}

QByteArray CutInHalf(const QByteArray& bytes) { return bytes.left(bytes.size() / 2); }

// Every row intact, the end chunk's check sum wrong.
QByteArray DamagedEnd(QByteArray bytes) {
  bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x01);
  return bytes;
}

// Every row intact, then a second frame header before the end marker.
QByteArray SecondFrameAtTheEnd(QByteArray jpeg) {
  jpeg.chop(2);
  return jpeg + QByteArray::fromHex("FFC00002FFD9");
}

QByteArray Bmp(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "BMP"));
  return bytes;
}

// The same picture stored top down: its rows in the other order and a negative height.
QByteArray TopDown(const QByteArray& bmp) {
  const auto offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
  const auto height = qFromLittleEndian<qint32>(bmp.constData() + 22);
  const qsizetype stride = (bmp.size() - offset) / height;
  QByteArray flipped = bmp.left(offset);
  qToLittleEndian<qint32>(-height, flipped.data() + 22);
  for (qint32 row = height - 1; row >= 0; --row) flipped += bmp.mid(offset + row * stride, stride);
  return flipped;
}

// The data offset points into the colour table (rows still after it).
QByteArray OffsetInsideTheColourTable() {
  QByteArray bmp = Bmp(Noise(QImage::Format_Indexed8, false));
  qToLittleEndian<quint32>(qFromLittleEndian<quint32>(bmp.constData() + 10) - 3, bmp.data() + 10);
  return bmp;
}

// The data offset points into the information header, and the rows are missing.
QByteArray OffsetInsideTheHeaderAndNoRows() {
  QByteArray bmp = Bmp(Noise(QImage::Format_RGB32, false)).left(55);
  qToLittleEndian<quint32>(49, bmp.data() + 10);
  return bmp;
}

// The data offset lies far past the file's end.
QByteArray OffsetPastTheEnd() {
  QByteArray bmp = Bmp(Noise(QImage::Format_RGB32, false));
  qToLittleEndian<quint32>(4u << 20, bmp.data() + 10);
  return bmp;
}

// An 8-bit BMP coded in runs: ten pixels of index 3 a row, then the end.
QByteArray RunCoded() {
  QByteArray bmp = testenv::UniformBmp8(10, 4, 3);
  const auto offset = qFromLittleEndian<quint32>(bmp.constData() + 10);
  bmp.truncate(offset);
  qToLittleEndian<quint32>(1, bmp.data() + 30);  // RLE8
  for (int row = 0; row < 4; ++row) bmp += QByteArray::fromHex("0A030000");
  bmp += QByteArray::fromHex("0001");
  return bmp;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RowReaders,
    ::testing::Combine(::testing::Values(
        RowsCase{"png_rgb", "png", [] { return Png(Noise(QImage::Format_RGB32, false)); }, true},
        RowsCase{"png_rgba", "png", [] { return Png(Noise(QImage::Format_ARGB32, true)); }, true},
        RowsCase{"png_opaque_and_transparent_bands", "png", OpaqueAndTransparentBands, true},
        RowsCase{"png_grey", "png", [] { return Png(Noise(QImage::Format_Grayscale8, false)); }, true},
        RowsCase{"png_palette_with_alpha", "png", WithPalette, true},
        RowsCase{"png_one_bit", "png", [] { return Png(Noise(QImage::Format_Mono, false)); }, true},
        RowsCase{"png_rgb_16_bit", "png", [] { return Png(Noise(QImage::Format_RGBX64, false)); }, true},
        RowsCase{"png_grey_alpha_16_bit", "png", [] { return testenv::UniformPng(37, 150, 4, 16, 0x7F); }, false},
        RowsCase{"png_interlaced", "png", [] { return testenv::UniformPng(37, 150, 2, 8, 0x60, true); }, false},
        RowsCase{"png_cut_in_its_data", "png", [] { return CutInHalf(Png(Noise(QImage::Format_RGB32, false))); }, true,
                 true},
        // Refused as the whole-picture reader refuses it, though every row reads.
        RowsCase{"png_damaged_after_its_rows", "png",
                 [] { return DamagedEnd(Png(Noise(QImage::Format_RGB32, false))); }, true, true},
        RowsCase{"jpeg_colour", "jpeg", [] { return Jpeg(QImage::Format_RGB32, false); }, true},
        RowsCase{"jpeg_grey", "jpeg", [] { return Jpeg(QImage::Format_Grayscale8, false); }, true},
        RowsCase{"jpeg_progressive", "jpeg", [] { return Jpeg(QImage::Format_RGB32, true); }, true},
        // A cut JPEG reads on as if its end followed, in both readers.
        RowsCase{"jpeg_cut_in_its_data", "jpeg", [] { return CutInHalf(Jpeg(QImage::Format_RGB32, false)); }, true},
        RowsCase{"jpeg_damaged_after_its_rows", "jpeg",
                 [] { return SecondFrameAtTheEnd(Jpeg(QImage::Format_RGB32, false)); }, true, true},
        RowsCase{"bmp_24_bit", "bmp", [] { return Bmp(Noise(QImage::Format_RGB32, false)); }, true},
        RowsCase{"bmp_32_bit_with_alpha", "bmp", [] { return Bmp(Noise(QImage::Format_ARGB32, true)); }, true},
        RowsCase{"bmp_palette", "bmp", [] { return Bmp(Noise(QImage::Format_Indexed8, false)); }, true},
        RowsCase{"bmp_one_bit", "bmp", [] { return Bmp(Noise(QImage::Format_Mono, false)); }, true},
        RowsCase{"bmp_top_down", "bmp", [] { return TopDown(Bmp(Noise(QImage::Format_RGB32, false))); }, true},
        RowsCase{"bmp_run_coded", "bmp", RunCoded, false},
        RowsCase{"bmp_offset_inside_its_colour_table", "bmp", OffsetInsideTheColourTable, false},
        // Its last row short where the whole-picture reader takes the rows from.
        RowsCase{"bmp_offset_inside_its_colour_table_and_cut", "bmp",
                 [] { return OffsetInsideTheColourTable().chopped(2); }, false, true},
        RowsCase{"bmp_offset_inside_its_header_and_no_rows", "bmp", OffsetInsideTheHeaderAndNoRows, false, true},
        RowsCase{"bmp_offset_past_its_end", "bmp", OffsetPastTheEnd, false, true},
        // The whole-picture reader would fill the missing rows with leftover memory.
        RowsCase{"bmp_cut_in_its_rows", "bmp", [] { return CutInHalf(Bmp(Noise(QImage::Format_RGB32, false))); }, false,
                 true}),
        ::testing::Values(1.0f, 3.0f, 0.5f, 1.37f)),
    [](const ::testing::TestParamInfo<std::tuple<RowsCase, float>>& info) {
      const int percent = static_cast<int>(std::lround(std::get<1>(info.param) * 100));
      return std::string(std::get<0>(info.param).name) + "_at_" + std::to_string(percent);
    });

// A BMP whose header lists fewer colours than its pixels use: the pixels
// beyond the list are black, at its own size (by rows) and scaled (whole).
class ShortColourTable : public ::testing::TestWithParam<float> {};

TEST_P(ShortColourTable, PixelsBeyondItAreBlack) {
  constexpr int kListed = 16;
  const QImage picture = Noise(QImage::Format_Indexed8, false);
  ASSERT_GT(picture.colorCount(), kListed);
  QByteArray bmp = Bmp(picture);
  qToLittleEndian<quint32>(kListed, bmp.data() + 46);  // colours used

  QImage expected = picture;
  QList<QRgb> table = picture.colorTable().mid(0, kListed);
  table.resize(256, qRgb(0, 0, 0));
  expected.setColorTable(table);
  const core::MonoRaster want = core::RasterFromImage(expected, GetParam());

  QBuffer device(&bmp);
  device.open(QIODevice::ReadOnly);
  core::ImageFault fault = core::ImageFault::Unreadable;
  const core::MonoRaster raster = core::ReadMonoRaster(device, "bmp", GetParam(), {1248, 12000}, &fault);
  EXPECT_EQ(fault, core::ImageFault::None);
  EXPECT_EQ(QSize(raster.width, raster.height), QSize(want.width, want.height));
  EXPECT_EQ(raster.bits.toHex(), want.bits.toHex());
}

INSTANTIATE_TEST_SUITE_P(Scales, ShortColourTable, ::testing::Values(1.0f, 2.0f));

}  // namespace
