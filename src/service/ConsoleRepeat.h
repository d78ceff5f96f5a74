#pragma once
// The console's repeated sending as a count of cycles: a write that reached
// the port is one cycle, a failed one is not and asks for the pause after a
// failure; repeating stops once the cycle limit is reached. The failed reopens
// after such a pause are counted apart.
#include <optional>

namespace service {

enum class RepeatNext {
  Continue,      // the next write at the next tick
  Stop,          // the limit is reached
  PauseAndRetry  // the write failed: pause, then (when asked) reopen the port
};

class RepeatCycle {
 public:
  // No limit: repeating goes on until it is stopped.
  explicit RepeatCycle(std::optional<int> limit = std::nullopt) : limit_(limit) {}

  // The limit as it stands now: the user may change it while repeating.
  void SetLimit(std::optional<int> limit) { limit_ = limit; }
  RepeatNext AfterWrite(bool written);
  void ReopenFailed() { ++reopenFailures_; }

  int Cycles() const { return cycles_; }
  int ReopenFailures() const { return reopenFailures_; }

 private:
  std::optional<int> limit_;
  int cycles_ = 0;
  int reopenFailures_ = 0;
};

}  // namespace service
