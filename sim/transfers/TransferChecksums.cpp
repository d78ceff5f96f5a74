#include "transfers/TransferChecksums.h"

#include <libdeflate.h>

namespace sim {

// The standard CRC-32 inverts its register on the way in and out. The check
// lies between a chunk's arrival and its answer, so it uses libdeflate's,
// which folds with the processor's carry-less multiply.
std::uint32_t SimCrcRegister(std::uint32_t crc, QByteArrayView data) {
  if (data.isEmpty()) return crc;  // a null buffer would answer 0
  return ~libdeflate_crc32(~crc, data.data(), static_cast<size_t>(data.size()));
}

}  // namespace sim
