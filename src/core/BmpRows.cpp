// The BMP row reader (core/RowReader.h). An uncompressed BMP keeps each row
// on its own, so a band of rows is a BMP of its own: the file's headers with
// the band's height, and the band's rows, which lie together in the file.
// Qt's BMP reader decodes each such band; this reader only cuts the file.
#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/MonoImage.h"
#include "core/RowReader.h"

namespace core {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;  // the smallest header with 32-bit sizes
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kMaxBandHeaders = 1u << 20;

template <typename T>
T Le(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

// What the first headers of an uncompressed BMP say; Rows false for any other file.
struct BmpLayout {
  bool rows = false;
  std::uint32_t dataOffset = 0;
  QSize size;
  bool bottomUp = true;
  qint64 stride = 0;  // bytes a row takes in the file
  // Where the headers, masks and colour table end at the latest. The
  // whole-picture reader takes the rows from there when the data offset
  // points into them.
  qint64 tablesEnd = 0;
  qint64 RowsStart() const { return std::max<qint64>(dataOffset, tablesEnd); }
};

BmpLayout ReadLayout(QIODevice& device) {
  BmpLayout layout;
  const QByteArray head = device.peek(kFileHeaderSize + kInfoHeaderSize);
  if (head.size() < kFileHeaderSize + kInfoHeaderSize || !head.startsWith("BM")) return layout;
  layout.dataOffset = Le<std::uint32_t>(head, 10);
  const auto infoSize = Le<std::uint32_t>(head, 14);
  const auto width = Le<std::int32_t>(head, 18);
  const auto height = Le<std::int32_t>(head, 22);
  const auto bits = Le<std::uint16_t>(head, 28);
  const auto compression = Le<std::uint32_t>(head, 30);
  const auto coloursUsed = Le<std::uint32_t>(head, 46);
  const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const bool uncompressed = compression == kUncompressed || (compression == kBitFields && (bits == 16 || bits == 32));
  if (infoSize < kInfoHeaderSize || width <= 0 || height == 0 || height == INT32_MIN || !knownBits || !uncompressed)
    return layout;
  const std::uint32_t colours = bits <= 8 ? (coloursUsed != 0 ? coloursUsed : 1u << bits) : 0;
  if (colours > 256) return layout;  // no picture to the whole-picture reader either
  const std::uint32_t masks = compression == kBitFields && infoSize == kInfoHeaderSize ? 12 : 0;
  layout.tablesEnd = qint64(kFileHeaderSize) + infoSize + masks + 4 * qint64(colours);
  layout.rows = true;
  layout.size = QSize(width, std::abs(height));
  layout.bottomUp = height > 0;
  layout.stride = (qint64(width) * bits + 31) / 32 * 4;
  return layout;
}

bool IsCut(const BmpLayout& layout, qint64 available) {
  return layout.rows && available < layout.RowsStart() + layout.stride * layout.size.height();
}

class BmpRowReader : public RowReader {
 public:
  explicit BmpRowReader(QIODevice& device) : device_(device), start_(device.pos()) {}

  bool Open();
  QSize Size() const override { return layout_.size; }
  QImage ReadRows(int rows) override;

 private:
  QIODevice& device_;
  qint64 start_;
  BmpLayout layout_;
  QByteArray headers_;  // file and information headers, colour table or masks
  QByteArray bmp_;      // the BMP of one band: the headers, then its rows
  int next_ = 0;        // the next row from the top
  QImage band_;         // the rows last read
};

bool BmpRowReader::Open() {
  layout_ = ReadLayout(device_);
  // A band repeats the headers up to the data offset: rows that begin inside
  // the headers or tables would lend a band's first bytes to them. A band's
  // headers stay small.
  if (!layout_.rows || layout_.dataOffset < layout_.tablesEnd || layout_.dataOffset > kMaxBandHeaders ||
      IsCut(layout_, device_.size() - start_))
    return false;
  headers_ = device_.read(layout_.dataOffset);
  bmp_ = headers_;
  return headers_.size() == qsizetype(layout_.dataOffset);
}

QImage BmpRowReader::ReadRows(int rows) {
  const QSize size = layout_.size;
  if (rows <= 0 || next_ + rows > size.height()) return {};
  // The band's rows lie together: from the file's end for a picture stored bottom up.
  const int firstInFile = layout_.bottomUp ? size.height() - next_ - rows : next_;
  if (!device_.seek(start_ + headers_.size() + layout_.stride * firstInFile)) return {};
  bmp_.resize(headers_.size());
  qToLittleEndian<std::int32_t>(layout_.bottomUp ? rows : -rows, bmp_.data() + 22);
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(layout_.stride * rows), bmp_.data() + 34);
  // The rows go straight after the headers, not through a buffer of their own.
  const qint64 wanted = layout_.stride * rows;
  bmp_.resize(headers_.size() + wanted);
  const qint64 got = device_.read(bmp_.data() + headers_.size(), wanted);
  bmp_.resize(headers_.size() + std::max<qint64>(got, 0));
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(bmp_.size()), bmp_.data() + 2);
  // Decoded into the last band's image, whose memory Qt's reader reuses when
  // the size and format are the same.
  QBuffer buffer(&bmp_);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  if (!reader.read(&band_) || band_.size() != QSize(size.width(), rows)) return {};
  CompleteColourTable(band_);
  next_ += rows;
  return band_;
}

}  // namespace

bool IsCutBmp(QIODevice& device) { return IsCut(ReadLayout(device), device.size() - device.pos()); }

std::unique_ptr<RowReader> OpenBmpRows(QIODevice& device) {
  auto reader = std::make_unique<BmpRowReader>(device);
  if (!reader->Open()) return nullptr;
  return reader;
}

}  // namespace core
