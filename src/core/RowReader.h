#pragma once
// A picture file read a few rows at a time, as 32-bit ARGB pixels (QRgb), so
// a picture converted, at its own size or scaled, is never whole in memory: a
// picture-sized buffer would cost the first conversion in a process one page
// fault per 4 KiB of it. PNG is read through libpng, JPEG through libjpeg, and
// an uncompressed BMP by Qt's reader a band at a time. A reader takes only the
// pictures whose pixels it gives exactly as the whole-picture readers give
// them; any other is read whole.
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <memory>

namespace core {

class RowReader {
 public:
  virtual ~RowReader() = default;
  virtual QSize Size() const = 0;
  // The next Rows rows (at most kBandRows) as the first rows of an image as
  // wide as the picture, in a format of the reader's choice, valid until the
  // next call; null when the file turns out damaged.
  virtual QImage ReadRows(int rows) = 0;
  // What follows the last row, read once every row is: false when the file is
  // damaged there, as the whole-picture reader then refuses it.
  virtual bool ReadEnd() { return true; }
};

// A reader of the picture from the device's current position, its header
// read; null for a format without one or a picture it does not take: PNG
// neither interlaced nor with 16-bit samples and transparency, JPEG in grey
// or colour (YCbCr or RGB), BMP uncompressed and whole with its rows after
// its tables.
std::unique_ptr<RowReader> OpenRowReader(QIODevice& device, const QByteArray& format);

std::unique_ptr<RowReader> OpenPngRows(QIODevice& device);
std::unique_ptr<RowReader> OpenJpegRows(QIODevice& device);
std::unique_ptr<RowReader> OpenBmpRows(QIODevice& device);

// An uncompressed BMP from the device's current position that is shorter than
// its rows (from its data offset, or from the end of its tables when the
// offset points into them): the whole-picture reader would leave the missing
// rows as whatever the memory held, so it is no picture. The device does not
// move.
bool IsCutBmp(QIODevice& device);

}  // namespace core
