#include "transfers/TransferChecksums.h"

#include <zlib.h>

namespace sim {

// zlib's CRC-32 inverts its register on the way in and out; its braided loop
// takes a 64 KiB chunk in well under the time of a table loop, and the check
// lies between a chunk's arrival and its answer.
std::uint32_t SimCrcRegister(std::uint32_t crc, QByteArrayView data) {
  if (data.isEmpty()) return crc;  // zlib answers 0 for a null buffer
  return ~static_cast<std::uint32_t>(
      crc32_z(~crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<z_size_t>(data.size())));
}

}  // namespace sim
