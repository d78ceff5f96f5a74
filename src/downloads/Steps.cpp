#include "downloads/Steps.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/Clock.h"

namespace downloads {

Steps& Steps::operator=(Steps&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Steps::~Steps() {
  if (handle_) handle_.destroy();
}

bool Steps::Resume() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
  return !handle_.done();
}

int Steps::DelayMs() const { return handle_ ? handle_.promise().delayMs : 0; }

void RunSteps(Steps& steps) { RunSteps(steps, {}); }

void RunSteps(Steps& steps, const std::function<bool()>& abandoned) {
  while (!(abandoned && abandoned()) && steps.Resume()) {
    if (steps.Watch() != nullptr) {
      steps.Watch()->Wait(std::max(0, steps.DelayMs()));
    } else if (steps.DelayMs() > 0) {
      platform::Clock().Sleep(steps.DelayMs());
    }
  }
}

void RunSteps(Steps&& steps) { RunSteps(steps); }

QString StepErrorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  }
}

void StepPauseHook::Set(std::function<int(int ms)> hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

int StepPauseHook::RealInterval(int ms) const {
  std::function<int(int)> hook;
  {
    std::lock_guard lock(mutex_);
    hook = hook_;
  }
  return hook ? hook(ms) : ms;
}

bool StepPauseHook::Hooked() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(hook_);
}

ScopedPauseHook::ScopedPauseHook(StepPauseHook& pauses, std::function<int(int ms)> hook) : pauses_(pauses) {
  pauses_.Set(std::move(hook));
}

ScopedPauseHook::~ScopedPauseHook() { pauses_.Set({}); }

StepTimer::StepTimer(const StepPauseHook& pauses, QObject* parent) : QObject(parent), pauses_(pauses) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &StepTimer::Tick);
  rearm_.setSingleShot(true);
  rearm_.setInterval(1);
  connect(&rearm_, &QTimer::timeout, this, [this] {
    if (notifier_) notifier_->setEnabled(true);
  });
}

StepTimer::~StepTimer() { RetireNotifier(); }

void StepTimer::Start(Steps steps, std::function<void(std::exception_ptr)> onFinished) {
  Stop();
  steps_ = std::move(steps);
  onFinished_ = std::move(onFinished);
  stopRequested_ = false;
  timer_.start(0);
}

void StepTimer::Stop() {
  timer_.stop();
  EndReplyPause();
  QuietNotifier();
  onFinished_ = {};
  // A step that is running (it may be showing a box) is ended when it pauses.
  if (ticking_) {
    stopRequested_ = true;
    return;
  }
  steps_ = Steps();
}

void StepTimer::Tick() {
  EndReplyPause();
  // Steps whose pause has passed already (none asked for, or the reply is
  // there) run on at once instead of through another turn of the event loop;
  // after a short slice the loop gets its turn all the same.
  const auto sliceEnd = std::chrono::steady_clock::now() + kRunOnSlice;
  for (;;) {
    ticking_ = true;
    std::exception_ptr error;
    bool paused = false;
    try {
      paused = steps_.Resume();
    } catch (...) {
      error = std::current_exception();
    }
    ticking_ = false;
    if (stopRequested_) {
      stopRequested_ = false;
      steps_ = Steps();
      return;
    }
    if (!paused) {
      QuietNotifier();
      steps_ = Steps();
      auto finished = std::exchange(onFinished_, {});
      if (finished) finished(error);
      return;
    }
    if (!PauseOver() || std::chrono::steady_clock::now() >= sliceEnd) break;
  }
  if (steps_.Watch() != nullptr) {
    ArmReplyPause(std::max(0, steps_.DelayMs()), *steps_.Watch());
  } else {
    timer_.start(std::max(0, pauses_.RealInterval(steps_.DelayMs())));
  }
}

bool StepTimer::PauseOver() {
  // On virtual time every pause goes through the hook.
  if (pauses_.Hooked()) return false;
  ReplyWatch* watch = steps_.Watch();
  if (watch == nullptr) return steps_.DelayMs() <= 0;
  if (watch->Wait(0)) return true;
  replyMissing_ = true;
  // A reply due within a fraction of a millisecond is looked for again and
  // again: putting the thread to sleep and waking it costs more than that.
  // After a reply that did not come that soon, the next pauses sleep at once,
  // twice as many each time up to kMostPausesWithoutLooking, so a slow link
  // costs next to nothing.
  if (pausesWithoutLooking_ > 0) {
    --pausesWithoutLooking_;
    return false;
  }
  const auto end = std::chrono::steady_clock::now() + kQuickReply;
  do {
    // Yielding lets the kernel's work for the link (a terminal's flush, a
    // loopback's delivery) run on this processor meanwhile.
    std::this_thread::yield();
    if (watch->Wait(0)) {
      sleepRun_ = 0;
      replyMissing_ = false;
      return true;
    }
  } while (std::chrono::steady_clock::now() < end);
  sleepRun_ = std::min(std::max(1, 2 * sleepRun_), kMostPausesWithoutLooking);
  pausesWithoutLooking_ = sleepRun_;
  return false;
}

void StepTimer::ArmReplyPause(int ms, ReplyWatch& watch) {
  // On virtual time the watch's wait moves the clock; nothing real passes.
  if (pauses_.Hooked()) {
    watch.Wait(ms);
    timer_.start(0);
    return;
  }
  // Unless the reply was found missing a moment ago, it may be there already.
  if (!std::exchange(replyMissing_, false) && watch.Wait(0)) {
    timer_.start(0);
    return;
  }
  timer_.start(ms);
  const int descriptor = watch.Descriptor();
  if (descriptor < 0) return;
  watch_ = &watch;
  // One notifier serves every pause on the same descriptor.
  if (notifier_ && notifier_->socket() != descriptor) RetireNotifier();
  if (!notifier_) {
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StepTimer::OnReadable);
  }
  notifier_->setEnabled(true);
}

void StepTimer::OnReadable() {
  // Input while no pause waits on it stays for the steps to read; until the
  // next pause it wakes nothing.
  if (watch_ == nullptr) {
    QuietNotifier();
    return;
  }
  if (watch_->Wait(0)) {
    // The reply is there: the steps go on now, not after another turn.
    timer_.stop();
    Tick();
    return;
  }
  // Part of a reply was taken in; a closed connection stays readable, so the
  // next look waits a moment instead of spinning.
  notifier_->setEnabled(false);
  rearm_.start();
}

// The notifier stays armed after a pause: turning it off and on again for
// every packet would cost the event loop a wake-up each time.
void StepTimer::EndReplyPause() {
  rearm_.stop();
  watch_ = nullptr;
  replyMissing_ = false;
}

void StepTimer::QuietNotifier() {
  rearm_.stop();
  if (notifier_) notifier_->setEnabled(false);
}

// The notifier may be the sender of the signal being handled (steps that end
// in OnReadable may end their owner): it goes once that is over.
void StepTimer::RetireNotifier() {
  if (!notifier_) return;
  notifier_->setEnabled(false);
  notifier_->disconnect(this);
  notifier_.release()->deleteLater();
}

}  // namespace downloads
