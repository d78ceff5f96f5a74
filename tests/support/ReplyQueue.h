#pragma once
// What the in-process printers of the tests have to say: bytes that become
// readable at a virtual tick, read in tick order (bytes due at the same tick
// in the order they were added), and the short timeouts of their transports.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/device/Transport.h"

namespace testenv {

inline constexpr platform::device::TransportTimeouts kVirtualTransportTimeouts{100, 100, 0, 0, 100, 0};

class ReplyQueue {
 public:
  // untilNextWrite: the bytes are dropped when a write comes before they are due.
  void Add(std::uint32_t tick, const QByteArray& bytes, bool untilNextWrite = false) {
    entries_.insert(entries_.begin() + Position(tick), Entry{tick, bytes, untilNextWrite});
  }

  void DropUntilNextWrite(std::uint32_t now) {
    std::erase_if(entries_, [now](const Entry& e) { return e.untilNextWrite && e.tick > now; });
  }

  // The endless filler's bytes: readable at their tick, dropped with DropFiller.
  void AddFiller(std::uint32_t tick, const QByteArray& bytes) {
    Add(tick, bytes);
    entries_[Position(tick) - 1].filler = true;
  }
  // The filler not yet due by `now` goes (the fault was switched off).
  void DropFiller(std::uint32_t now) {
    std::erase_if(entries_, [now](const Entry& e) { return e.filler && e.tick > now; });
  }
  qsizetype QueuedBytes() const {
    qsizetype size = 0;
    for (const Entry& e : entries_) size += e.bytes.size();
    return size;
  }

  // Moves up to cap bytes due by `now` into buf; answers how many.
  int TakeDue(std::uint32_t now, std::uint8_t* buf, int cap) {
    int read = 0;
    while (read < cap && !entries_.empty() && entries_.front().tick <= now) {
      QByteArray& bytes = entries_.front().bytes;
      const int take = std::min<int>(cap - read, static_cast<int>(bytes.size()));
      std::memcpy(buf + read, bytes.constData(), static_cast<size_t>(take));
      read += take;
      bytes.remove(0, take);
      if (bytes.isEmpty()) entries_.erase(entries_.begin());
    }
    return read;
  }

  // How far from `now` the bytes queued complete `end` (0: they do already);
  // nullopt when they never do.
  std::optional<int> CompleteIn(std::uint32_t now, const platform::device::ReplyEnd& end) const {
    QByteArray queued;
    for (const Entry& e : entries_) {
      queued += e.bytes;
      if (end.CompletedBy(reinterpret_cast<const std::uint8_t*>(queued.constData()), static_cast<int>(queued.size())))
        return e.tick <= now ? 0 : static_cast<int>(e.tick - now);
    }
    return std::nullopt;
  }

  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::uint32_t tick;
    QByteArray bytes;
    bool untilNextWrite;
    bool filler = false;
  };
  // Where bytes due at tick go: after all that are due by then.
  std::ptrdiff_t Position(std::uint32_t tick) const {
    return std::upper_bound(entries_.begin(), entries_.end(), tick,
                            [](std::uint32_t t, const Entry& e) { return t < e.tick; }) -
           entries_.begin();
  }
  std::vector<Entry> entries_;
};

}  // namespace testenv
