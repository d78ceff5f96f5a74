#pragma once
// Images reduced to what the printer downloads take: drawn over a white
// background at the scaled size, then one bit per pixel. The drawing goes in
// horizontal bands, so a scaled image never exists whole, however large.
#include <QImage>
#include <QRectF>
#include <QSize>
#include <functional>

namespace core {

// The rows of one band: few, since every buffer a conversion touches for the
// first time costs the process fresh pages, and a band of a wide label at 64
// rows was a quarter of the first conversion's new memory; enough that drawing
// and reading a band at a time costs no more than reading the picture whole.
inline constexpr int kBandRows = 16;

// Fills Band with white and draws Source into Target over it, smoothly.
void DrawOverWhite(QImage& band, const QImage& source, const QRectF& target);
// Draws Source stretched to Size over white, smoothly, and hands it to Take in
// bands of at most kBandRows rows from the top: an opaque RGB32 image of the
// full width whose first Rows rows are rows Top.. of the result. Transparent
// parts come out white. Nothing for a null source or an empty size.
void ForEachBand(const QImage& source, QSize size,
                 const std::function<void(const QImage& band, int top, int rows)>& take);
// The image over a white background (transparent parts count as white),
// stretched to the scaled size; null when the scaled size is empty.
QImage FlattenAndScale(const QImage& source, float scale);
// An indexed picture's table made as long as its pixels can reach: a file may
// list fewer colours than its pixels name, and drawing would read past the
// table for them. The missing colours are opaque black, as Qt's conversions
// give them.
void CompleteColourTable(QImage& image);
// One bit per pixel by a fixed luminance threshold (no dithering); transparent
// parts count as white. Colour table: index 0 black, index 1 white.
QImage ToMonochrome(const QImage& image);

}  // namespace core
