#pragma once
// A transfer is written as plain sequential code that pauses with
// `co_yield ms`: "continue after ms milliseconds", or with
// `co_yield UntilReply{ms, watch}`: "continue once the reply is complete, after
// ms at the latest". The compiler turns it into a
// state machine; whoever drives it decides how a pause passes. A worker thread
// sleeps through it (RunSteps); the GUI thread re-arms a timer (StepTimer), so
// the window stays responsive while the same bytes go out on the same schedule.
//
// A routine that pauses calls another by driving it in place, handing its
// pauses on as they are:
//   for (Steps sub = ReadAck(&ok); sub.Resume();) co_yield sub.Pause();
// Destroying a paused Steps ends it there: its locals are destroyed, so guards
// held across pauses (an open port, an open file) are released.
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace downloads {

// What ends a pause before its time: the reply it waits for is complete.
class ReplyWatch {
 public:
  virtual ~ReplyWatch() = default;
  // Waits up to ms (0: looks once) for the reply; true once it is complete.
  virtual bool Wait(int ms) = 0;
  // A descriptor that turns readable when input arrives, for an event loop
  // to watch; -1 when there is none (the pause then ends by its time).
  virtual int Descriptor() const = 0;
};

// A pause of at most ms that ends as soon as `watch` sees the reply complete.
struct UntilReply {
  int ms;
  ReplyWatch* watch;
};

class Steps {
 public:
  struct promise_type {
    int delayMs = 0;
    ReplyWatch* watch = nullptr;
    std::exception_ptr error;
    Steps get_return_object() { return Steps(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int ms) noexcept {
      delayMs = ms;
      watch = nullptr;
      return {};
    }
    std::suspend_always yield_value(UntilReply pause) noexcept {
      delayMs = pause.ms;
      watch = pause.watch;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Steps() = default;
  Steps(Steps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Steps& operator=(Steps&& other) noexcept;
  ~Steps();
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  // Runs to the next pause: true when paused, false once finished. An
  // exception thrown inside is rethrown here.
  bool Resume();
  // The pause asked for by the last Resume, and what may end it early (null:
  // only its time).
  int DelayMs() const;
  ReplyWatch* Watch() const { return handle_ ? handle_.promise().watch : nullptr; }
  UntilReply Pause() const { return {DelayMs(), Watch()}; }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Steps(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

// Runs to the end on this thread, sleeping through every pause on
// platform::Clock(); a pause on a reply waits on its watch.
void RunSteps(Steps& steps);
void RunSteps(Steps&& steps);
// The same, ending the steps where they are paused (their locals released)
// once `abandoned` answers true: between steps, never inside one.
void RunSteps(Steps& steps, const std::function<bool()>& abandoned);

// Tests on virtual time: the hook receives every pause of a StepTimer and
// returns the real interval to arm (typically it advances a virtual clock and
// returns 0). Owned by the application context and handed to every timer;
// without a hook a pause is armed as it is.
class StepPauseHook {
 public:
  void Set(std::function<int(int ms)> hook);
  int RealInterval(int ms) const;
  // A hook is installed: time is virtual, and a pause on a reply passes by its
  // watch's own wait (which moves the virtual clock) instead of a notifier.
  bool Hooked() const;

 private:
  mutable std::mutex mutex_;
  std::function<int(int ms)> hook_;
};

// The text of the std::exception that ended a run of steps (StepTimer's
// onFinished); any other exception passes on.
QString StepErrorText(std::exception_ptr error);

// Drives Steps from the event loop of the thread it lives in: each pause
// becomes a single-shot timer, so that thread never sleeps; a pause on a reply
// also watches the port's descriptor with a notifier and ends as soon as the
// reply is complete. A pause that is over when asked for (0 ms, or a reply
// that is there) runs the next step at once, for up to kRunOnSlice, so a
// transfer of many small packets does not wait for a turn of the loop per
// step. It follows the pause hook it is made with.
class StepTimer : public QObject {
  Q_OBJECT
 public:
  explicit StepTimer(const StepPauseHook& pauses, QObject* parent = nullptr);
  ~StepTimer() override;

  // Runs the first step at once (from the event loop); onFinished receives the
  // exception that ended the steps, or null, once they are over.
  void Start(Steps steps, std::function<void(std::exception_ptr)> onFinished = {});
  // Ends the steps where they are paused; onFinished is not called.
  void Stop();
  bool Running() const { return steps_.Valid(); }
  // Stop was asked for while a step ran (it may be showing a box): the steps
  // end at their next pause.
  bool StopRequested() const { return stopRequested_; }

  // How long steps run on without a turn of the event loop.
  static constexpr std::chrono::milliseconds kRunOnSlice{4};
  // How long a pause on a reply looks for it before the thread sleeps.
  static constexpr std::chrono::microseconds kQuickReply{150};
  // The most pauses that sleep at once after replies that came later.
  static constexpr int kMostPausesWithoutLooking = 64;

 private:
  void Tick();
  // The pause the steps asked for is over already (never on virtual time).
  bool PauseOver();
  void ArmReplyPause(int ms, ReplyWatch& watch);
  void OnReadable();
  // The pause on a reply is over.
  void EndReplyPause();
  // Nothing waits on the port: its input wakes nothing.
  void QuietNotifier();
  // Lets go of the notifier for good.
  void RetireNotifier();

  const StepPauseHook& pauses_;
  QTimer timer_;
  QTimer rearm_;  // a wake that brought no whole reply listens again a moment later
  std::unique_ptr<QSocketNotifier> notifier_;  // kept between pauses
  ReplyWatch* watch_ = nullptr;
  bool replyMissing_ = false;  // the paused steps' reply was looked for just now and not there
  int sleepRun_ = 0;              // how many pauses sleep at once after the last late reply
  int pausesWithoutLooking_ = 0;  // of those, the ones still to come
  Steps steps_;
  std::function<void(std::exception_ptr)> onFinished_;
  bool ticking_ = false;
  bool stopRequested_ = false;
};

// Installs a hook in Pauses for the lifetime of the scope.
class ScopedPauseHook {
 public:
  ScopedPauseHook(StepPauseHook& pauses, std::function<int(int ms)> hook);
  ~ScopedPauseHook();
  ScopedPauseHook(const ScopedPauseHook&) = delete;
  ScopedPauseHook& operator=(const ScopedPauseHook&) = delete;

 private:
  StepPauseHook& pauses_;
};

}  // namespace downloads
