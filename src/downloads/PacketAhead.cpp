/*
 * Holds one packet, or the exception its build threw, which Prepare stores and Take hands out.
 */
#include "downloads/PacketAhead.h"

#include <utility>

namespace downloads {

void PacketAhead::Prepare(qint64 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  failure_ = nullptr;
  try {
    packet_ = build_(offset);
  } catch (...) {
    packet_.clear();
    failure_ = std::current_exception();
  }
}

QByteArray PacketAhead::Take(qint64 offset) {
  Prepare(offset);
  // Forgets the offset, so asking for it again builds afresh instead of returning the emptied
  // packet.
  offset_.reset();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::exchange(packet_, {});
}

}  // namespace downloads
