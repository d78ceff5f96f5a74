#include "WireRecord.h"

namespace sim {

void WireRecord::Start() {
  std::lock_guard lock(mutex_);
  steps_.clear();
  on_ = true;
}

QList<WireStep> WireRecord::Take() {
  std::lock_guard lock(mutex_);
  on_ = false;
  return std::exchange(steps_, {});
}

void WireRecord::Received(qint64 count) { Add(WireStep::Kind::Received, count, {}); }

void WireRecord::Sent(QByteArrayView bytes) { Add(WireStep::Kind::Sent, bytes.size(), bytes); }

void WireRecord::Dropped() { Add(WireStep::Kind::Dropped, 0, {}); }

void WireRecord::Add(WireStep::Kind kind, qint64 count, QByteArrayView bytes) {
  std::lock_guard lock(mutex_);
  if (!on_) return;
  if (kind != WireStep::Kind::Dropped && !steps_.isEmpty() && steps_.last().kind == kind) {
    steps_.last().count += count;
    steps_.last().bytes += bytes;
    return;
  }
  steps_.append({kind, count, bytes.toByteArray()});
}

}  // namespace sim
