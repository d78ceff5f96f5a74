#include "support/FakeDevice.h"

#include <algorithm>
#include <mutex>

#include "platform/Clock.h"
#include "support/ReplyQueue.h"

namespace testenv {

namespace dev = platform::device;

struct FakeDevice::State {
  mutable std::mutex mutex;
  ReplyQueue pending;
  QList<QList<Chunk>> replies;
  QList<QByteArray> writes;
  QList<ReadCall> reads;
  QList<FakeDevice::ReplyWait> replyWaits;
  QByteArray discarded;
  QList<dev::PortDescriptor> opened;
  std::int32_t openStatus = 0;
  int failingOpens = 0;
  std::int32_t failingOpenStatus = 0;
  FakeDevice::Responder responder;
  std::int32_t writeStatus = 0;
  int okReads = -1;  // -1: every read works
  std::int32_t readFailStatus = 0;
  int opens = 0;
  int closes = 0;
  dev::TransportTimeouts timeouts = kVirtualTransportTimeouts;

  void Schedule(std::uint32_t base, const QList<Chunk>& chunks) {
    for (const Chunk& c : chunks) pending.Add(base + static_cast<std::uint32_t>(c.delayMs), c.bytes);
  }
};

namespace {

class FakeTransport : public dev::ITransport {
 public:
  explicit FakeTransport(std::shared_ptr<FakeDevice::State> state) : state_(std::move(state)) {}

  std::int32_t Open() override {
    std::lock_guard lock(state_->mutex);
    ++state_->opens;
    if (state_->failingOpens > 0) {
      --state_->failingOpens;
      return state_->failingOpenStatus;
    }
    return state_->openStatus;
  }

  void Close() override {
    std::lock_guard lock(state_->mutex);
    ++state_->closes;
  }

  std::int32_t Write(const std::uint8_t* data, int len) override {
    std::lock_guard lock(state_->mutex);
    const QByteArray written(reinterpret_cast<const char*>(data), len);
    state_->writes << written;
    if (state_->writeStatus != 0) return state_->writeStatus;
    if (!state_->replies.isEmpty())
      state_->Schedule(platform::Clock().TickCount(), state_->replies.takeFirst());
    else if (state_->responder)
      state_->Schedule(platform::Clock().TickCount(), state_->responder(written));
    return dev::kOk;
  }

  std::int32_t Read(std::uint8_t* buf, int cap, int waitMs, int& read) override {
    if (waitMs > 0) {
      platform::Clock().SleepUntil(waitMs, [this]() -> std::optional<int> {
        std::lock_guard lock(state_->mutex);
        return state_->pending.CompleteIn(platform::Clock().TickCount(), dev::ReplyEnd{.bytes = 1});
      });
    }
    std::lock_guard lock(state_->mutex);
    const std::uint32_t now = platform::Clock().TickCount();
    const bool fails = state_->okReads >= 0 && state_->reads.size() >= state_->okReads;
    read = fails ? 0 : state_->pending.TakeDue(now, buf, cap);
    state_->reads << FakeDevice::ReadCall{now, cap, waitMs, read};
    return fails ? state_->readFailStatus : dev::kOk;
  }

  // On virtual time: the clock jumps to the tick the queued bytes complete the
  // reply, or passes the whole wait. No read call: the reads keep their schedule.
  std::int32_t WaitForReply(int waitMs, const dev::ReplyEnd& end, bool& complete) override {
    {
      std::lock_guard lock(state_->mutex);
      state_->replyWaits << FakeDevice::ReplyWait{platform::Clock().TickCount(), waitMs};
    }
    // Unlocked while the clock moves: its hooks may deliver.
    complete = platform::Clock().SleepUntil(waitMs, [this, &end]() -> std::optional<int> {
      std::lock_guard lock(state_->mutex);
      return state_->pending.CompleteIn(platform::Clock().TickCount(), end);
    });
    return dev::kOk;
  }

  // Stale input dropped before a question is no poll of a reader: it is kept
  // apart from the read calls, so the readers' schedules stay as they are.
  std::int32_t Discard(std::uint8_t* kept, int cap, int& discarded) override {
    std::lock_guard lock(state_->mutex);
    QByteArray bytes(cap, '\0');
    auto* into = reinterpret_cast<std::uint8_t*>(bytes.data());
    discarded = state_->pending.TakeDue(platform::Clock().TickCount(), into, cap);
    state_->discarded += bytes.left(discarded);
    if (kept != nullptr) std::copy_n(bytes.constData(), discarded, kept);
    return dev::kOk;
  }

  const dev::TransportTimeouts& Timeouts() const override { return state_->timeouts; }

 private:
  std::shared_ptr<FakeDevice::State> state_;
};

}  // namespace

FakeDevice::FakeDevice() : state_(std::make_shared<State>()) {}

dev::TransportFactory FakeDevice::Factory() {
  auto state = state_;
  return [state](const dev::PortDescriptor& descriptor) -> dev::TransportPtr {
    {
      std::lock_guard lock(state->mutex);
      state->opened << descriptor;
    }
    return std::make_unique<FakeTransport>(state);
  };
}

void FakeDevice::ReplyToNextWrite(QList<Chunk> chunks) {
  std::lock_guard lock(state_->mutex);
  state_->replies << std::move(chunks);
}

void FakeDevice::Deliver(int delayMs, const QByteArray& bytes) {
  std::lock_guard lock(state_->mutex);
  state_->Schedule(platform::Clock().TickCount(), {{delayMs, bytes}});
}

void FakeDevice::RespondWith(Responder responder) {
  std::lock_guard lock(state_->mutex);
  state_->responder = std::move(responder);
}

void FakeDevice::FailNextOpens(int count, std::int32_t status) {
  std::lock_guard lock(state_->mutex);
  state_->failingOpens = count;
  state_->failingOpenStatus = status;
}

void FakeDevice::SetOpenStatus(std::int32_t status) {
  std::lock_guard lock(state_->mutex);
  state_->openStatus = status;
}

void FakeDevice::SetWriteStatus(std::int32_t status) {
  std::lock_guard lock(state_->mutex);
  state_->writeStatus = status;
}

void FakeDevice::SetReadWaitMs(int ms) {
  std::lock_guard lock(state_->mutex);
  state_->timeouts.readWaitMs = ms;
}

void FakeDevice::FailReadsAfter(int okReads, std::int32_t status) {
  std::lock_guard lock(state_->mutex);
  state_->okReads = static_cast<int>(state_->reads.size()) + okReads;
  state_->readFailStatus = status;
}

QList<QByteArray> FakeDevice::Writes() const {
  std::lock_guard lock(state_->mutex);
  return state_->writes;
}

QByteArray FakeDevice::Written() const {
  std::lock_guard lock(state_->mutex);
  QByteArray all;
  for (const QByteArray& w : state_->writes) all += w;
  return all;
}

QList<FakeDevice::ReplyWait> FakeDevice::ReplyWaits() const {
  std::lock_guard lock(state_->mutex);
  return state_->replyWaits;
}

QByteArray FakeDevice::Discarded() const {
  std::lock_guard lock(state_->mutex);
  return state_->discarded;
}

QList<FakeDevice::ReadCall> FakeDevice::Reads() const {
  std::lock_guard lock(state_->mutex);
  return state_->reads;
}

std::vector<int> FakeDevice::ReadOffsets(std::uint32_t since) const {
  std::vector<int> offsets;
  for (const ReadCall& r : Reads()) {
    if (r.tick >= since) offsets.push_back(static_cast<int>(r.tick - since));
  }
  return offsets;
}

int FakeDevice::Opens() const {
  std::lock_guard lock(state_->mutex);
  return state_->opens;
}

int FakeDevice::Closes() const {
  std::lock_guard lock(state_->mutex);
  return state_->closes;
}

QList<dev::PortDescriptor> FakeDevice::OpenedDescriptors() const {
  std::lock_guard lock(state_->mutex);
  return state_->opened;
}

void FakeDevice::ClearRecords() {
  std::lock_guard lock(state_->mutex);
  state_->writes.clear();
  state_->reads.clear();
  state_->replyWaits.clear();
  state_->discarded.clear();
  state_->opened.clear();
  state_->opens = 0;
  state_->closes = 0;
}

}  // namespace testenv
