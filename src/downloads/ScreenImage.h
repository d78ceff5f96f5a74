#pragma once
// The screen image: the picture format of the printer's screen logos. A
// 32-byte header (width, height, bytes per column... little-endian) and the
// pixels as RGB565, written column after column (for each x, y from the top),
// each value low byte first.
//
//   0  u16 width        4  u16 2 x width     24  u8 1 when the PNG had a
//   2  u16 height       6  u8  16 (bits)         transparency channel
//   7..23, 25..31 zero
#include <QByteArray>
#include <QImage>
#include <cstdint>

class QImageReader;

namespace downloads {

inline constexpr int kScreenImageHeaderSize = 32;
// The screen a logo must fit.
inline constexpr int kMaxLogoWidth = 320;
inline constexpr int kMaxLogoHeight = 240;

// The box key of a picture of this size on the screen: "_E_PTW" wider than
// 320, "_E_PTH" higher than 240, nullptr when it fits.
const char* ScreenSizeFault(QSize size);
// Decodes a logo picture once the size its header claims fits the screen; the
// box key ("_E_PTW", "_E_PTH", or "_E_IC" for a picture without a size or that
// does not decode) and a null picture otherwise, nullptr when it was read.
const char* ReadScreenPicture(QImageReader& reader, QImage* picture);

// What the PNG header chunk says: "IHDR" searched in the first 32 bytes from
// offset 12; width and height big-endian 4 and 8 bytes after the tag, the
// colour type 13 bytes after it.
struct PngHeader {
  bool found = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t colourType = 0;
};
PngHeader ReadPngHeader(const QByteArray& fileStart);
// Colour types 4 (grey with alpha) and 6 (colour with alpha).
bool HasTransparencyChannel(std::uint8_t colourType);

// 5 bits red, 6 green, 5 blue from the high bit down; alpha is ignored.
std::uint16_t Rgb565(QRgb colour);

// The picture as a screen image, width x height x 2 + 32 bytes. Empty for a
// null picture or one too large for the header's 16-bit fields.
QByteArray EncodeScreenImage(const QImage& picture, bool transparent);

}  // namespace downloads
