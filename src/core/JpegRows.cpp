// The JPEG row reader (core/RowReader.h), through libjpeg with its default
// decoding (accurate integer transform, smooth upsampling), as the
// whole-picture reader decodes.
#include <cstdio>  // jpeglib.h needs it first

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>

#include "core/MonoImage.h"
#include "core/RowReader.h"

namespace core {

namespace {

constexpr qint64 kInputChunk = 4096;
const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};

// libjpeg sees the manager; the rest is ours.
struct DeviceSource {
  jpeg_source_mgr manager{};
  QIODevice* device = nullptr;
  JOCTET buffer[kInputChunk];
};

struct JumpingErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf jump;
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
  auto* source = reinterpret_cast<DeviceSource*>(info->src);
  const qint64 got = source->device->read(reinterpret_cast<char*>(source->buffer), kInputChunk);
  if (got <= 0) {
    // A cut file ends as if its end marker followed, as the whole-picture reader reads it.
    source->manager.next_input_byte = kEndOfImage;
    source->manager.bytes_in_buffer = 2;
  } else {
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = static_cast<size_t>(got);
  }
  return TRUE;
}

// Marker segments are at most 65535 bytes long, so the refills stay few.
void SkipInput(j_decompress_ptr info, long count) {
  jpeg_source_mgr& source = *info->src;
  if (count <= 0) return;
  while (count > static_cast<long>(source.bytes_in_buffer)) {
    count -= static_cast<long>(source.bytes_in_buffer);
    FillInput(info);
  }
  source.next_input_byte += count;
  source.bytes_in_buffer -= static_cast<size_t>(count);
}

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1); }
void Silent(j_common_ptr) {}

// libjpeg ends a failed call with the jump, so each call that may fail runs in
// one of these frames, which hold no object to destroy.
bool StartDecompress(jpeg_decompress_struct* info, JumpingErrors* errors) {
  if (setjmp(errors->jump)) return false;
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  const bool grey = info->num_components == 1 && info->jpeg_color_space == JCS_GRAYSCALE;
  const bool colour = info->num_components == 3 &&
                      (info->jpeg_color_space == JCS_YCbCr || info->jpeg_color_space == JCS_RGB);
  if (!grey && !colour) return false;
  info->out_color_space = JCS_EXT_BGRA;  // QRgb's byte order on a little-endian machine
  if (!jpeg_start_decompress(info)) return false;
  return info->output_components == 4;
}

bool ReadLines(jpeg_decompress_struct* info, JumpingErrors* errors, uchar* first, qsizetype stride, int rows) {
  if (setjmp(errors->jump)) return false;
  for (int y = 0; y < rows; ++y) {
    JSAMPROW line = first + y * stride;
    if (jpeg_read_scanlines(info, &line, 1) != 1) return false;
  }
  return true;
}

bool FinishDecompress(jpeg_decompress_struct* info, JumpingErrors* errors) {
  if (setjmp(errors->jump)) return false;
  return jpeg_finish_decompress(info) != FALSE;
}

class JpegRowReader : public RowReader {
 public:
  explicit JpegRowReader(QIODevice& device) {
    info_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = JumpOut;
    errors_.manager.output_message = Silent;
    source_.device = &device;
    source_.manager.init_source = InitSource;
    source_.manager.fill_input_buffer = FillInput;
    source_.manager.skip_input_data = SkipInput;
    source_.manager.resync_to_restart = jpeg_resync_to_restart;
    source_.manager.term_source = TermSource;
  }
  ~JpegRowReader() override {
    if (created_) jpeg_destroy_decompress(&info_);
  }
  JpegRowReader(const JpegRowReader&) = delete;
  JpegRowReader& operator=(const JpegRowReader&) = delete;

  bool Open() {
    if (!Create()) return false;
    info_.src = &source_.manager;
    if (!StartDecompress(&info_, &errors_)) return false;
    if (info_.output_width == 0 || info_.output_height == 0 || info_.output_width > 0x7FFFFFFF / 4 ||
        info_.output_height > 0x7FFFFFFF)
      return false;
    size_ = QSize(static_cast<int>(info_.output_width), static_cast<int>(info_.output_height));
    return true;
  }
  QSize Size() const override { return size_; }
  QImage ReadRows(int rows) override {
    if (band_.isNull()) band_ = QImage(size_.width(), std::min(kBandRows, size_.height()), QImage::Format_ARGB32);
    if (band_.isNull() || rows > band_.height()) return {};
    return ReadLines(&info_, &errors_, band_.scanLine(0), band_.bytesPerLine(), rows) ? band_ : QImage();
  }
  bool ReadEnd() override { return FinishDecompress(&info_, &errors_); }

 private:
  bool Create() {
    if (setjmp(errors_.jump)) return false;
    jpeg_create_decompress(&info_);
    created_ = true;
    return true;
  }

  jpeg_decompress_struct info_{};
  JumpingErrors errors_;
  DeviceSource source_;
  bool created_ = false;
  QSize size_;
  QImage band_;  // Format_ARGB32, kBandRows rows at most, made once
};

}  // namespace

std::unique_ptr<RowReader> OpenJpegRows(QIODevice& device) {
  auto reader = std::make_unique<JpegRowReader>(device);
  if (!reader->Open()) return nullptr;
  return reader;
}

}  // namespace core
