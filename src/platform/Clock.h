#pragma once
// Time as the program sees it. Every wait and poll goes through Clock(), so tests
// can install a VirtualClock and run poll schedules without real sleeping.
#include <QDateTime>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start, wrapping modulo 2^32 like a tick counter.
  virtual std::uint32_t TickCount() = 0;
  virtual void Sleep(int ms) = 0;
  virtual QDateTime Now() = 0;
  // Lets the calling thread's event loop run, so windows repaint and timers and
  // sockets are served in waits. Clicks and keys wait for the loop's next
  // turn: a flow that waits here holds the printer, and they must not start
  // another inside it.
  virtual void ProcessEvents() = 0;
  // Sleeps until an awaited event or for ms, whichever comes first; true when
  // the event came. dueIn answers how far off the event is as far as is known
  // now: 0 when it has happened, nullopt when nothing foresees it. It is asked
  // again after each stretch slept, so the sleep never passes a foreseen event.
  using DueIn = std::function<std::optional<int>()>;
  virtual bool SleepUntil(int ms, const DueIn& dueIn);
};

IClock& Clock();
// Installs a clock; nullptr restores the real one. Not thread-safe against
// concurrent use: install before the code under test runs.
void SetClock(IClock* clock);

// Virtual time: Sleep advances the clock instantly. A hook runs after each
// advance so a fake device can deliver data at chosen virtual times.
class VirtualClock : public IClock {
 public:
  explicit VirtualClock(std::uint32_t startTick = 1000,
                        QDateTime start = QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
  std::uint32_t TickCount() override;
  void Sleep(int ms) override;
  QDateTime Now() override;
  void ProcessEvents() override {}
  // One sleep however many stretches it takes: virtual time jumps to each
  // foreseen event, so a reply that comes early ends the wait at its tick.
  bool SleepUntil(int ms, const DueIn& dueIn) override;

  void Advance(int ms);
  std::uint64_t ElapsedMs() const;  // total virtual time advanced so far
  int SleepCount() const;
  void SetOnAdvance(std::function<void(std::uint32_t tick)> hook);

 private:
  mutable std::mutex mutex_;
  std::uint32_t tick_;
  std::uint64_t elapsed_ = 0;
  int sleeps_ = 0;
  QDateTime start_;
  std::function<void(std::uint32_t)> onAdvance_;
};

// Installs a clock for the lifetime of the scope.
class ScopedClock {
 public:
  explicit ScopedClock(IClock& clock) { SetClock(&clock); }
  ~ScopedClock() { SetClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace platform
