#pragma once
// What crossed the printer's connections, in order and from the printer's
// side: how many bytes it read, the bytes it wrote and where it dropped a
// connection, consecutive steps of one kind merged. A benchmark replays it to
// a bare peer, so that a transfer meets the same answers from a peer that
// costs next to nothing.
#include <QByteArray>
#include <QList>
#include <atomic>
#include <mutex>

namespace sim {

struct WireStep {
  enum class Kind { Received, Sent, Dropped };
  Kind kind = Kind::Received;
  qint64 count = 0;  // bytes received or sent
  QByteArray bytes;  // the bytes sent
};

class WireRecord {
 public:
  // Records from now on, forgetting what an earlier record held.
  void Start();
  // What was recorded; recording stops.
  QList<WireStep> Take();
  bool On() const { return on_.load(std::memory_order_relaxed); }

  // The serving thread's notes; each one is kept only while recording.
  void Received(qint64 count);
  void Sent(QByteArrayView bytes);
  void Dropped();

 private:
  void Add(WireStep::Kind kind, qint64 count, QByteArrayView bytes);

  std::atomic<bool> on_{false};
  std::mutex mutex_;
  QList<WireStep> steps_;
};

}  // namespace sim
