#pragma once
// Room for the large byte arrays the simulated printer fills as bytes arrive
// (a file it assembles, a long command it collects). A large array gets room
// far beyond its need: an allocation that large always comes straight from the
// system, which backs it page by page as it is written and extends it in
// place, so the bytes held are never copied as the array grows, and the array
// costs the same per byte whatever the allocator kept from earlier work. The
// unused room is only address space; Squeeze gives it back once the array is
// whole.
#include <QByteArray>
#include <algorithm>

namespace sim {

inline constexpr qsizetype kLargeArrayFrom = 1 << 20;
// Under the address sanitizer the room is not only address space: the
// sanitizer writes its shadow for all of it (about 100 ms for 256 MiB on an idle
// machine, seconds on a loaded one), a stall the printer would take while the
// program awaits its answer to a piece. There a large array grows by doubling.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qsizetype kLargeArrayRoom = 0;
#else
inline constexpr qsizetype kLargeArrayRoom = 256 << 20;
#endif

// Room for `size` bytes in all (a known final size).
inline void ReserveRoom(QByteArray& bytes, qsizetype size) {
  if (size <= bytes.capacity()) return;
  bytes.reserve(size <= kLargeArrayFrom ? size : std::max(size, kLargeArrayRoom));
}

// Appends; a small array grows as usual, a large one by ample room.
inline void AppendWithRoom(QByteArray& bytes, QByteArrayView piece) {
  const qsizetype needed = bytes.size() + piece.size();
  if (needed > bytes.capacity() && needed > kLargeArrayFrom)
    bytes.reserve(std::max({needed, kLargeArrayRoom, 2 * bytes.size()}));
  bytes.append(piece);
}

}  // namespace sim
