#pragma once
// How large an image the printer takes, and the checks every image conversion
// makes on the size a file claims before anything is decoded or scaled. A
// file's header can claim any size in a few bytes; only what passes these
// checks is decoded, so a conversion's memory stays bounded by the limits.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "core/Prompts.h"

class QImageReader;

namespace core {

// The widest and the highest image in dots. The defaults are the largest any
// printer of the family takes (300 dpi: 1248 dots wide, a metre long); a
// download passes the connected printer's own.
struct ImageLimits {
  int maxWidth = 1248;
  int maxHeight = 12000;
};

enum class ImageFault {
  None,
  Unreadable,  // no size in its header, or it does not decode: "_E_IC"
  TooWide,     // only its width is beyond the limit: "_E_ITW"
  TooLarge,    // its height is beyond the limit: "_E_ITL"
};

// Width and height × Scale, each to the nearest integer with halves to the
// even one. A length beyond the int range saturates; a scale that is not a
// positive finite number gives an empty size.
QSize ScaledImageSize(QSize size, float scale);

// The size as decoded and as scaled must both fit the limits: a height beyond
// them makes the image too large, otherwise a width beyond them too wide.
ImageFault CheckImageSize(QSize decoded, float scale, const ImageLimits& limits);

// The decoder a file's extension selects, compared exactly: ".bmp", ".jpg" and
// ".jpeg", ".png", ".gif"; empty for any other (also ".BMP").
QByteArray ImageFormatForFile(const QString& path);

// The size the reader's header claims, without decoding (a BMP stored top
// down claims its height negative); invalid when the header gives none.
QSize ClaimedImageSize(QImageReader& reader);
// The size the reader's header claims, checked with CheckImageSize without
// decoding; Unreadable when the header gives no size, or when a BMP within
// the limits is cut short (IsCutBmp) and would decode to leftover memory.
ImageFault CheckClaimedSize(QImageReader& reader, float scale, const ImageLimits& limits, QSize* claimed);

// Decodes the reader's first frame (orientation metadata not applied) once the
// size its header claims has passed CheckImageSize; a null image and the fault
// otherwise. A frame that decodes to another size than claimed is checked again.
QImage ReadBoundedImage(QImageReader& reader, float scale, const ImageLimits& limits, ImageFault* fault);

// Tells Prompts the error of a fault (nothing for None); "_E_ITL" names the limits.
void TellImageFault(Prompts& prompts, ImageFault fault, const ImageLimits& limits);

}  // namespace core
