/*
 * Hands out the current clock, either the real one or the one SetClock put into an atomic pointer.
 * Both clocks share one loop that cuts a sleep at the next foreseen event; they differ in whether
 * a stretch blocks the thread or moves a counter.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

class RealClock : public IClock {
 public:
  std::uint32_t TickCount() override {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days. Unsigned
    // differences stay right across the wrap: 5 - 4294967290 gives 11.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms < 0 ? 0 : ms)); }
  QDateTime Now() override { return QDateTime::currentDateTime(); }
  void ProcessEvents() override {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
};

RealClock g_realClock;
std::atomic<IClock*> g_clock{&g_realClock};

}  // namespace

namespace {

// The stretches of a SleepUntil; `sleep` passes each one.
template <typename SleepFn>
bool SleepInStretches(int ms, const IClock::DueIn& dueIn, SleepFn sleep) {
  int left = ms < 0 ? 0 : ms;
  for (;;) {
    // Asked before the test for the end, so an event due just then still counts: with ms 50 and an
    // event 50 away, the loop sleeps 50, is told 0 and returns true.
    const std::optional<int> due = dueIn ? dueIn() : std::nullopt;
    if (due && *due <= 0) return true;
    if (left == 0) return false;
    // Both values are above 0 here, so each round shortens what is left and the loop ends.
    const int stretch = due ? std::min(*due, left) : left;
    sleep(stretch);
    left -= stretch;
  }
}

}  // namespace

bool IClock::SleepUntil(int ms, const DueIn& dueIn) {
  return SleepInStretches(ms, dueIn, [this](int stretch) { Sleep(stretch); });
}

IClock& Clock() { return *g_clock.load(std::memory_order_acquire); }

void SetClock(IClock* clock) { g_clock.store(clock != nullptr ? clock : &g_realClock, std::memory_order_release); }

VirtualClock::VirtualClock(std::uint32_t startTick, QDateTime start) : tick_(startTick), start_(std::move(start)) {}

std::uint32_t VirtualClock::TickCount() {
  std::lock_guard lock(mutex_);
  return tick_;
}

void VirtualClock::Sleep(int ms) {
  {
    std::lock_guard lock(mutex_);
    ++sleeps_;
  }
  Advance(ms);
}

bool VirtualClock::SleepUntil(int ms, const DueIn& dueIn) {
  {
    std::lock_guard lock(mutex_);
    // Counted once here; the stretches go through Advance because Sleep would count each of them.
    ++sleeps_;
  }
  return SleepInStretches(ms, dueIn, [this](int stretch) { Advance(stretch); });
}

QDateTime VirtualClock::Now() {
  std::lock_guard lock(mutex_);
  return start_.addMSecs(static_cast<qint64>(elapsed_));
}

void VirtualClock::Advance(int ms) {
  std::function<void(std::uint32_t)> hook;
  std::uint32_t now = 0;
  {
    std::lock_guard lock(mutex_);
    const std::uint32_t step = ms < 0 ? 0u : static_cast<std::uint32_t>(ms);
    tick_ += step;
    // tick_ wraps at 2^32, while this 64-bit total does not, so Now() keeps moving forward across
    // the wrap.
    elapsed_ += step;
    now = tick_;
    // The hook is copied here and called after the lock is released, as a hook that reads or
    // advances this clock would otherwise deadlock on the mutex. It also runs for a step of 0.
    hook = onAdvance_;
  }
  if (hook) hook(now);
}

std::uint64_t VirtualClock::ElapsedMs() const {
  std::lock_guard lock(mutex_);
  return elapsed_;
}

int VirtualClock::SleepCount() const {
  std::lock_guard lock(mutex_);
  return sleeps_;
}

void VirtualClock::SetOnAdvance(std::function<void(std::uint32_t)> hook) {
  std::lock_guard lock(mutex_);
  onAdvance_ = std::move(hook);
}

}  // namespace platform
