// The image path from a file's bytes to the graphic commands: the size the
// header claims is measured against the printer's limits before anything is
// decoded, then the picture is decoded, scaled, thresholded and packed, then
// encoded for each command language. Properties: a decoded picture fits the
// limits, as decoded and as scaled; a raster has exactly the scaled size, rows
// of (width + 7) / 8 bytes and no bit set past the width; the commands' lengths
// follow from the raster, and the BMP and PCX they carry hold its bits; the
// conversion, which reads a PNG at its own size a band of rows at a time,
// gives the raster of the whole picture.
//
// Input: byte 0 the decoder, byte 1 the scale (a magnification of the list,
// or from 0xF0 on the four bytes after it as a float of any value), byte 2 the
// limits; the rest is the file.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

#include "FuzzCheck.h"
#include "core/ImageLimits.h"
#include "core/MonoRaster.h"
#include "core/PcxWriter.h"
#include "downloads/GraphicCommands.h"

namespace {

constexpr const char* kFormats[] = {"bmp", "png", "jpeg", "gif"};
constexpr float kScales[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 0.5f};
// 203 dpi, 300 dpi, and a small printer that keeps the runs fast.
constexpr core::ImageLimits kLimits[] = {{864, 8000}, {1248, 12000}, {64, 96}};

// The rows of a one-bit, one-plane PCX file, run-length decoded.
QByteArray PcxRows(const QByteArray& pcx) {
  QByteArray plain;
  for (qsizetype i = 128; i < pcx.size();) {
    const auto b = static_cast<unsigned char>(pcx[i++]);
    if ((b & 0xC0) == 0xC0) {
      FUZZ_CHECK(i < pcx.size());
      plain += QByteArray(b & 0x3F, pcx[i++]);
    } else {
      plain += static_cast<char>(b);
    }
  }
  return plain;
}

void CheckRaster(const core::MonoRaster& raster, QSize expected) {
  FUZZ_CHECK(QSize(raster.width, raster.height) == expected);
  FUZZ_CHECK(raster.rowBytes == (raster.width + 7) / 8);
  FUZZ_CHECK(raster.bits.size() == qsizetype(raster.rowBytes) * raster.height);
  if (const int tail = raster.width % 8) {
    const auto fill = static_cast<uchar>(0xFF >> tail);
    for (int y = 0; y < raster.height; ++y) FUZZ_CHECK((raster.Row(y)[raster.rowBytes - 1] & fill) == 0);
  }
  FUZZ_CHECK(core::RasterFromMonoImage(core::RasterToImage(raster)).bits == raster.bits);
}

void CheckCommands(const core::MonoRaster& raster) {
  const qsizetype total = raster.bits.size();
  const QByteArray zplHead = "^XA\r\n~DGE:N.GRF," + QByteArray::number(total) + ',' +
                             QByteArray::number(raster.rowBytes) + ',';
  const QByteArray zpl = downloads::ZplGraphicCommand("N.GRF", raster);
  FUZZ_CHECK(zpl.startsWith(zplHead) && zpl.endsWith("^XZ\r\n"));
  FUZZ_CHECK(zpl.size() == zplHead.size() + 2 * total + 5);

  const QByteArray tsplHead = "DOWNLOAD E,\"N\"," + QByteArray::number(total + downloads::kBmpHeaderSize) + ',';
  const QByteArray tspl = downloads::TsplDownloadCommand("N", raster, false);
  FUZZ_CHECK(tspl.startsWith(tsplHead));
  FUZZ_CHECK(tspl.size() == tsplHead.size() + downloads::kBmpHeaderSize + total);

  const QImage bmp = QImage::fromData(core::EncodeMonoBmp(raster), "BMP");
  FUZZ_CHECK(bmp.size() == QSize(raster.width, raster.height));
  FUZZ_CHECK(core::RasterFromMonoImage(bmp).bits == raster.bits);

  const QByteArray pcx = downloads::EncodeRasterPcx(raster);
  FUZZ_CHECK(pcx.left(128) == core::PcxHeader(raster.width, raster.height));
  FUZZ_CHECK(PcxRows(pcx) == raster.bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const char* format = kFormats[data[0] % 4];
  float scale = kScales[data[1] % 6];
  std::size_t offset = 3;
  if (data[1] >= 0xF0 && size >= 7) {
    std::memcpy(&scale, data + 3, sizeof scale);
    offset = 7;
  }
  const core::ImageLimits limits = kLimits[data[2] % 3];
  QByteArray file(reinterpret_cast<const char*>(data + offset), static_cast<qsizetype>(size - offset));
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);

  core::ImageFault fault = core::ImageFault::None;
  const QImage picture = core::ReadBoundedImage(reader, scale, limits, &fault);
  FUZZ_CHECK(picture.isNull() == (fault != core::ImageFault::None));
  const QSize scaled = core::ScaledImageSize(picture.size(), scale);
  const core::MonoRaster raster = core::RasterFromImage(picture, scale);
  FUZZ_CHECK(raster.IsNull() == (picture.isNull() || scaled.isEmpty()));

  // The conversion itself (a PNG at its own size read a band of rows at a
  // time) gives what the whole picture gives.
  QBuffer again(&file);
  again.open(QIODevice::ReadOnly);
  core::ImageFault convertFault = core::ImageFault::None;
  const core::MonoRaster converted = core::ReadMonoRaster(again, format, scale, limits, &convertFault);
  FUZZ_CHECK(converted.IsNull() == (convertFault != core::ImageFault::None));
  FUZZ_CHECK(converted.IsNull() == raster.IsNull());
  FUZZ_CHECK(converted.width == raster.width && converted.height == raster.height && converted.bits == raster.bits);

  if (raster.IsNull()) return 0;
  FUZZ_CHECK(core::CheckImageSize(picture.size(), scale, limits) == core::ImageFault::None);
  CheckRaster(raster, scaled);
  CheckCommands(raster);
  return 0;
}
