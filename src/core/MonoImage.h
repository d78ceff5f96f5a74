#pragma once
// Images reduced to what the printer downloads take: stretched over a white
// background, then one bit per pixel.
#include <QImage>

namespace core {

// Length × Scale to the nearest integer, halves to the even one (2.5 → 2, 3.5 → 4).
int ScaledLength(int length, float scale);
// The image over a white background (transparent parts count as white),
// stretched to the scaled size; null when the scaled size is empty.
QImage FlattenAndScale(const QImage& source, float scale);
// One bit per pixel by a fixed luminance threshold (no dithering); transparent
// parts count as white. Colour table: index 0 black, index 1 white.
QImage ToMonochrome(const QImage& image);

}  // namespace core
