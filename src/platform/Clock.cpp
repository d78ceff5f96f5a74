#include "platform/Clock.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

class RealClock : public IClock {
 public:
  std::uint32_t TickCount() override {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms < 0 ? 0 : ms)); }
  QDateTime Now() override { return QDateTime::currentDateTime(); }
  void ProcessEvents() override {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
  }
};

RealClock g_realClock;
std::atomic<IClock*> g_clock{&g_realClock};

}  // namespace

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
    elapsed_ += step;
    now = tick_;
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
