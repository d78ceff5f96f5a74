// The PNG row reader (core/RowReader.h).
#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "core/MonoImage.h"
#include "core/RowReader.h"

namespace core {

namespace {

void ReadFromDevice(png_structp png, png_bytep data, png_size_t length) {
  auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
  if (device->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
    png_error(png, "the file ends early");
}

// The failure itself comes back through longjmp; nothing is printed.
void Quiet(png_structp, png_const_charp) {}

// libpng ends a failed call with longjmp, so each call that may fail runs in
// one of these frames, which hold no object to destroy.
bool ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  return true;
}

bool ApplyTransforms(png_structp png, png_infop info, bool sixteenBits) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_expand(png);  // palette, grey below 8 bits and tRNS to 8-bit samples with alpha
  png_set_gray_to_rgb(png);
  if (sixteenBits) png_set_scale_16(png);  // rounds as the whole-picture reader does
  png_set_bgr(png);                        // QRgb's byte order on a little-endian machine
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  return true;
}

bool ReadRowRange(png_structp png, uchar* first, qsizetype stride, int rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < rows; ++y) png_read_row(png, first + y * stride, nullptr);
  return true;
}

bool ReadChunksAfterRows(png_structp png) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_end(png, nullptr);
  return true;
}

class PngRowReader : public RowReader {
 public:
  explicit PngRowReader(QIODevice& device) : device_(device) {}
  ~PngRowReader() override {
    if (png_ != nullptr) png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
  }
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  bool Open();
  QSize Size() const override { return size_; }
  QImage ReadRows(int rows) override;
  bool ReadEnd() override { return ReadChunksAfterRows(png_); }

 private:
  QIODevice& device_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  QSize size_;
  QImage band_;  // Format_ARGB32, kBandRows rows at most, made once
};

bool PngRowReader::Open() {
  png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Quiet, Quiet);
  if (png_ == nullptr) return false;
  info_ = png_create_info_struct(png_);
  if (info_ == nullptr) return false;
  png_set_read_fn(png_, &device_, ReadFromDevice);
  if (!ReadHeader(png_, info_)) return false;
  const png_uint_32 width = png_get_image_width(png_, info_);
  const png_uint_32 height = png_get_image_height(png_, info_);
  const int colourType = png_get_color_type(png_, info_);
  const bool transparent = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
  const bool sixteenBits = png_get_bit_depth(png_, info_) == 16;
  if (png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE || (sixteenBits && transparent)) return false;
  if (width == 0 || height == 0 || width > 0x7FFFFFFF / 4 || height > 0x7FFFFFFF) return false;
  if (!ApplyTransforms(png_, info_, sixteenBits)) return false;
  if (png_get_rowbytes(png_, info_) != png_size_t(width) * 4) return false;
  size_ = QSize(static_cast<int>(width), static_cast<int>(height));
  return true;
}

QImage PngRowReader::ReadRows(int rows) {
  if (band_.isNull()) band_ = QImage(size_.width(), std::min(kBandRows, size_.height()), QImage::Format_ARGB32);
  if (band_.isNull() || rows > band_.height()) return {};
  return ReadRowRange(png_, band_.scanLine(0), band_.bytesPerLine(), rows) ? band_ : QImage();
}

}  // namespace

std::unique_ptr<RowReader> OpenPngRows(QIODevice& device) {
  auto reader = std::make_unique<PngRowReader>(device);
  if (!reader->Open()) return nullptr;
  return reader;
}

}  // namespace core
