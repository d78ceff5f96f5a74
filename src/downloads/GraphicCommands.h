#pragma once
// The graphic download commands an image becomes in the printer's command
// language, each sent in one write: ZPL "~DGE" with the raster in hexadecimal,
// the DPL image download carrying the converted BMP file, EPL "GM" carrying a
// PCX file, and TSPL "DOWNLOAD" carrying a 1-bit BMP with a 62-byte header and
// unaligned rows. Names arrive already in the printer's code page.
#include <QByteArray>

#include "core/MonoRaster.h"

namespace downloads {

inline constexpr int kBmpHeaderSize = 62;

// The DPL control bytes of the control-code set in force (standard: 01 02 0D).
struct DplControlBytes {
  char soh = 0x01;
  char stx = 0x02;
  char cr = 0x0D;
};

// "^XA" CR LF "~DGE:" name "," total "," row bytes "," hex "^XZ" CR LF; the
// raster inverted (1 = black), the fill bits 0.
QByteArray ZplGraphicCommand(const QByteArray& name, const core::MonoRaster& raster);
// SOH "D" STX "IEB" name CR, then the BMP file as stored.
QByteArray DplImageCommand(const QByteArray& name, const QByteArray& bmpFile, const DplControlBytes& codes);
// "GM" quote name quote, the PCX size, CR LF, the PCX bytes. A second write of
// CR LF alone follows it (kEplTrailer).
QByteArray EplGraphicCommand(const QByteArray& name, const QByteArray& pcx);
inline constexpr char kEplTrailer[] = "\r\n";
// "DOWNLOAD E," quote name quote "," N + 62 ",", the BMP header, the raster
// with its fill bits 1 (white), bottom row first unless topDown.
QByteArray TsplDownloadCommand(const QByteArray& name, const core::MonoRaster& raster, bool topDown);

// The 62-byte header of the TSPL bitmap: "BM", 62 + DataSize, the data offset
// 62, a 40-byte information header with Width and Height as given, one plane,
// one bit, DataSize, and the palette black, white.
QByteArray BMPHeaderbyte(std::uint32_t dataSize, std::uint32_t width, std::uint32_t height);
// Reverses the order of the rows of a raster of (width + 7) / 8 bytes a row.
void FlipBitmapRows(QByteArray& buffer, int width, int height);
// The PCX file of the raster (version 5, run-length coded, black padding).
QByteArray EncodeRasterPcx(const core::MonoRaster& raster);

}  // namespace downloads
