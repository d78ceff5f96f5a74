/*
 * Adds events under one mutex and wakes the waiters; readers get a copy of the list, to go through
 * without the lock.
 */
#include "EventLog.h"

#include <chrono>
#include <utility>

namespace sim {

void EventLog::Add(SimEvent event) {
  // The full length is noted before the cut: a 65-byte piece keeps 64 bytes and wholeLength 65.
  SimFrame& frame = event.frame;
  if (frame.kind == FrameKind::Transfer && frame.bytes.size() > kTransferHead) {
    frame.wholeLength = frame.bytes.size();
    frame.bytes = frame.bytes.first(kTransferHead);
  }
  {
    std::lock_guard lock(mutex_);
    events_ << std::move(event);
  }
  changed_.notify_all();
}

QList<SimEvent> EventLog::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

QList<SimFrame> EventLog::Frames() const {
  QList<SimFrame> frames;
  for (const SimEvent& e : Events()) {
    if (e.type == SimEvent::Type::Frame) frames << e.frame;
  }
  return frames;
}

bool EventLog::WaitFor(const std::function<bool(const QList<SimEvent>&)>& condition, int timeoutMs) const {
  std::unique_lock lock(mutex_);
  // The condition runs with the mutex held, so it must not call this log's methods, which would
  // lock it again.
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return condition(events_); });
}

QList<SimEvent> EventLog::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(events_, {});
}

void EventLog::Clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace sim
