#pragma once
// Everything the simulated printer saw, in order: connections, and every frame
// with whether it was answered. Tests assert on it; WaitFor waits (bounded)
// until the log satisfies a condition. Of a transfer piece longer than
// kTransferHead it keeps the head and the length: the file it belongs to is
// the transfer receiver's, and a long transfer would otherwise be held twice.
#include <QList>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "SimFrame.h"

namespace sim {

struct SimEvent {
  enum class Type { Connected, Frame, Disconnected };
  Type type = Type::Frame;
  QString channel;  // "tcp#1", "pty", ...
  SimFrame frame;
  bool answered = false;
};

class EventLog {
 public:
  static constexpr qsizetype kTransferHead = 64;

  void Add(SimEvent event);
  QList<SimEvent> Events() const;
  // The frames only, in order.
  QList<SimFrame> Frames() const;
  // True once the condition holds, false when it did not within timeoutMs.
  bool WaitFor(const std::function<bool(const QList<SimEvent>&)>& condition, int timeoutMs) const;
  void Clear();
  // Every event so far, leaving the log empty (for a reader that keeps up).
  QList<SimEvent> Take();

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  QList<SimEvent> events_;
};

}  // namespace sim

Q_DECLARE_TYPEINFO(sim::SimEvent, Q_RELOCATABLE_TYPE);
