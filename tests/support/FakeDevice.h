#pragma once
// A printer on virtual time for tests of the printer communication layer. It
// stands behind the device library (as its transport), records every write and
// every read call with the virtual tick it happened at, and delivers reply
// bytes at chosen virtual times, so poll schedules can be asserted exactly.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/device/DeviceLibrary.h"

namespace testenv {

class FakeDevice {
 public:
  struct Chunk {
    int delayMs;  // after the write that triggers it (or after "now" for Deliver)
    QByteArray bytes;
  };
  struct ReadCall {
    std::uint32_t tick;
    int cap;
    int waitMs;
    int got;
  };

  struct ReplyWait {
    std::uint32_t tick;  // when the wait began
    int waitMs;          // its upper bound
  };

  FakeDevice();

  // The transports this device hands to the device library.
  platform::device::TransportFactory Factory();

  // The reply to the next write not yet answered: chunks become readable
  // delayMs after that write. Replies queue up, one per write.
  void ReplyToNextWrite(QList<Chunk> chunks);
  // Bytes readable delayMs from now.
  void Deliver(int delayMs, const QByteArray& bytes);
  // Answers every write that no queued reply answers, from the bytes written
  // (an empty list: no answer). It runs under the device's lock: it must not
  // call the FakeDevice.
  using Responder = std::function<QList<Chunk>(const QByteArray& written)>;
  void RespondWith(Responder responder);

  // Failure switches (device-layer statuses; 0 = works).
  void SetOpenStatus(std::int32_t status);
  // The next `count` opens fail with `status`; later ones work.
  void FailNextOpens(int count, std::int32_t status);
  void SetWriteStatus(std::int32_t status);
  // A waiting read (the device library's ReadData) waits this long for its
  // first byte, on virtual time; 0 by default.
  void SetReadWaitMs(int ms);
  // Reads after the first `okReads` ones answer `status` with nothing.
  void FailReadsAfter(int okReads, std::int32_t status);

  QList<QByteArray> Writes() const;
  QByteArray Written() const;  // all writes joined
  QList<ReadCall> Reads() const;
  // The device library's waits for a complete reply, apart from the reads.
  QList<ReplyWait> ReplyWaits() const;
  // Every byte dropped unread (the device library's DiscardInput), joined.
  QByteArray Discarded() const;
  // Ticks of the reads made since `since`, relative to it.
  std::vector<int> ReadOffsets(std::uint32_t since) const;
  int Opens() const;
  int Closes() const;
  QList<platform::device::PortDescriptor> OpenedDescriptors() const;
  void ClearRecords();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace testenv
