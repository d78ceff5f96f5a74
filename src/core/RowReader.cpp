#include "core/RowReader.h"

#include <QSysInfo>

namespace core {

std::unique_ptr<RowReader> OpenRowReader(QIODevice& device, const QByteArray& format) {
  // The readers write the bytes of a QRgb in the order a little-endian machine keeps them.
  if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) return nullptr;
  if (format == "png") return OpenPngRows(device);
  if (format == "jpeg") return OpenJpegRows(device);
  if (format == "bmp") return OpenBmpRows(device);
  return nullptr;
}

}  // namespace core
