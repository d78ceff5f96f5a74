#include "support/SimDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/device/DeviceStatus.h"
#include "support/ReplyQueue.h"

namespace testenv {

namespace dev = platform::device;

struct SimDevice::State {
  explicit State(sim::Personality p) : printer(std::move(p)) {
    // The printer's clock runs on the test's virtual time.
    printer.SetTimeSource([] { return static_cast<qint64>(platform::Clock().TickCount()); });
  }
  sim::SimPrinter printer;
  mutable std::mutex mutex;
  ReplyQueue pending;
  int connections = 0;
  int opened = 0;
  bool refuseOpens = false;
  QByteArray failingWrite;
  QByteArray losingWrite;
  QByteArray hookedWrite;
  std::function<void()> beforeHookedWrite;
  // The printer restarted: no open succeeds before this virtual tick (-1: never again).
  std::optional<std::uint32_t> refuseUntil;
  bool refuseForGood = false;
};

namespace {

class SimTransport : public dev::ITransport {
 public:
  explicit SimTransport(std::shared_ptr<SimDevice::State> state)
      : state_(std::move(state)), decoder_(state_->printer.NewDecoder()) {}

  std::int32_t Open() override {
    std::lock_guard lock(state_->mutex);
    if (state_->refuseOpens || Restarting()) return dev::kErrOpenFailed;
    channel_ = QStringLiteral("virtual#%1").arg(++state_->opened);
    ++state_->connections;
    open_ = connected_ = true;
    lastInput_ = platform::Clock().TickCount();
    state_->printer.LogConnection(channel_, true);
    return dev::kOk;
  }

  void Close() override {
    std::lock_guard lock(state_->mutex);
    if (!open_) return;
    open_ = false;
    if (connected_) Apply(state_->printer.QuietGap(decoder_, channel_));
    Disconnect();
  }

  std::int32_t Write(const std::uint8_t* data, int len) override {
    const QByteArray bytes(reinterpret_cast<const char*>(data), len);
    RunWriteHook(bytes);
    std::lock_guard lock(state_->mutex);
    if (!connected_) return dev::kErrDisconnected;
    if (!state_->failingWrite.isEmpty() && bytes.contains(state_->failingWrite)) return dev::kErrWriteFailed;
    if (!state_->losingWrite.isEmpty() && bytes.contains(state_->losingWrite)) {
      Disconnect();
      return dev::kErrDisconnected;
    }
    const std::uint32_t now = platform::Clock().TickCount();
    QuietWhenDue();
    state_->pending.DropUntilNextWrite(now);
    if (connected_) Apply(state_->printer.Receive(decoder_, bytes, channel_));
    lastInput_ = now;
    return dev::kOk;
  }

  std::int32_t Read(std::uint8_t* buf, int cap, int, int& read) override {
    std::lock_guard lock(state_->mutex);
    read = 0;
    if (!connected_) return dev::kErrDisconnected;
    QuietWhenDue();
    PumpStream();
    FeedEndless();
    read = state_->pending.TakeDue(platform::Clock().TickCount(), buf, cap);
    return dev::kOk;
  }

  // On virtual time: the clock jumps to the tick the printer's queued answer
  // completes the reply, or passes the whole wait.
  std::int32_t WaitForReply(int waitMs, const dev::ReplyEnd& end, bool& complete) override {
    {
      std::lock_guard lock(state_->mutex);
      if (!connected_) return dev::kErrDisconnected;
    }
    complete = platform::Clock().SleepUntil(waitMs, [this, &end]() -> std::optional<int> {
      std::lock_guard lock(state_->mutex);
      if (!connected_) return 0;  // nothing more can come: the read reports it
      QuietWhenDue();
      FeedEndless();
      return state_->pending.CompleteIn(platform::Clock().TickCount(), end);
    });
    return dev::kOk;
  }

  const dev::TransportTimeouts& Timeouts() const override { return kVirtualTransportTimeouts; }

 private:
  // The action waiting for a write that holds its bytes runs once, unlocked,
  // as it arms faults through the device's own switches.
  void RunWriteHook(const QByteArray& bytes) {
    std::function<void()> action;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->beforeHookedWrite || !bytes.contains(state_->hookedWrite)) return;
      action = std::exchange(state_->beforeHookedWrite, nullptr);
    }
    action();
  }

  // On virtual time the quiet gap is over once the clock moved past it since the last write.
  void QuietWhenDue() {
    if (platform::Clock().TickCount() - lastInput_ >= static_cast<std::uint32_t>(sim::kQuietGapMs))
      Apply(state_->printer.QuietGap(decoder_, channel_));
  }

  // The printer's answers become readable at their virtual times. A dropped
  // connection fails every later write and read, as a closed socket does, and
  // a restarting printer takes no open for a while.
  void Apply(const sim::Reaction& reaction) {
    const std::uint32_t now = platform::Clock().TickCount();
    std::uint32_t lastAnswer = now;
    for (const sim::TimedWrite& w : reaction.writes) {
      const std::uint32_t due = now + static_cast<std::uint32_t>(w.delayMs);
      state_->pending.Add(due, w.bytes, w.untilNextBytes);
      if (!w.untilNextBytes) lastAnswer = std::max(lastAnswer, due);
    }
    if (reaction.endless && endless_ == sim::Faults::Endless::Off) {
      endless_ = state_->printer.GetFaults().endlessReply;
      fillerFrom_ = lastAnswer;
      nextTrickle_ = lastAnswer + static_cast<std::uint32_t>(sim::kTrickleMs);
    }
    if (reaction.stream) {
      stream_ = reaction.stream;
      streamNext_ = 0;
      streamDue_ = now + static_cast<std::uint32_t>(stream_->periodMs);
    }
    if (!reaction.dropConnection) return;
    if (reaction.refuseConnectionsMs < 0) state_->refuseForGood = true;
    else if (reaction.refuseConnectionsMs > 0)
      state_->refuseUntil = now + static_cast<std::uint32_t>(reaction.refuseConnectionsMs);
    Disconnect();
  }

  // The pieces of a stream that are due by now become readable at their own
  // times; a printer whose output nobody read for long has lost the backlog.
  void PumpStream() {
    constexpr int kMaxBacklogPieces = 4096;
    const std::uint32_t now = platform::Clock().TickCount();
    for (int n = 0; stream_ && static_cast<std::int32_t>(now - streamDue_) >= 0; ++n) {
      if (n == kMaxBacklogPieces) {
        streamDue_ = now + static_cast<std::uint32_t>(stream_->periodMs);
        return;
      }
      const QByteArray piece = stream_->piece(streamNext_++);
      if (piece.isEmpty()) stream_.reset();
      else state_->pending.Add(streamDue_, piece);
      if (stream_) streamDue_ += static_cast<std::uint32_t>(stream_->periodMs);
    }
  }

  // The endless filler after an answer, until the fault is switched off: a
  // flood keeps more waiting than any reader takes, a trickle has a byte
  // every kTrickleMs (queued a while ahead, so a wait sees when the next comes).
  void FeedEndless() {
    constexpr qsizetype kFloodBacklog = 128 * 1024;
    constexpr std::uint32_t kTrickleAheadMs = 2000;
    if (endless_ == sim::Faults::Endless::Off) return;
    const std::uint32_t now = platform::Clock().TickCount();
    endless_ = state_->printer.GetFaults().endlessReply;
    if (endless_ == sim::Faults::Endless::Off) {
      state_->pending.DropFiller(now);
    } else if (endless_ == sim::Faults::Endless::Flood) {
      const std::uint32_t from = static_cast<std::int32_t>(now - fillerFrom_) > 0 ? now : fillerFrom_;
      while (state_->pending.QueuedBytes() < kFloodBacklog)
        state_->pending.AddFiller(from, QByteArray(sim::kFloodPiece, sim::kFillerByte));
    } else {
      for (; static_cast<std::int32_t>(now + kTrickleAheadMs - nextTrickle_) >= 0; nextTrickle_ += sim::kTrickleMs)
        state_->pending.AddFiller(nextTrickle_, QByteArray(1, sim::kFillerByte));
    }
  }

  void Disconnect() {
    if (!connected_) return;
    stream_.reset();
    endless_ = sim::Faults::Endless::Off;
    connected_ = false;
    --state_->connections;
    state_->pending.Clear();
    state_->printer.LogConnection(channel_, false);
  }

  bool Restarting() const {
    if (state_->refuseForGood) return true;
    return state_->refuseUntil && static_cast<std::int32_t>(*state_->refuseUntil - platform::Clock().TickCount()) > 0;
  }

  std::shared_ptr<SimDevice::State> state_;
  sim::FrameDecoder decoder_;
  QString channel_;
  bool open_ = false;       // the program holds the port
  bool connected_ = false;  // the printer holds the connection
  std::uint32_t lastInput_ = 0;
  std::shared_ptr<const sim::SimStream> stream_;
  qint64 streamNext_ = 0;
  std::uint32_t streamDue_ = 0;
  sim::Faults::Endless endless_ = sim::Faults::Endless::Off;  // the filler that runs, if any
  std::uint32_t fillerFrom_ = 0;  // the answer it follows
  std::uint32_t nextTrickle_ = 0;
};

}  // namespace

SimDevice::SimDevice(sim::Personality personality) : state_(std::make_shared<State>(std::move(personality))) {}

SimDevice::~SimDevice() = default;

dev::TransportFactory SimDevice::Factory() {
  auto state = state_;
  return [state](const dev::PortDescriptor&) -> dev::TransportPtr { return std::make_unique<SimTransport>(state); };
}

sim::SimPrinter& SimDevice::Printer() { return state_->printer; }

sim::EventLog& SimDevice::Log() { return state_->printer.Log(); }

int SimDevice::OpenConnections() const {
  std::lock_guard lock(state_->mutex);
  return state_->connections;
}

void SimDevice::RefuseOpens(bool refuse) {
  std::lock_guard lock(state_->mutex);
  state_->refuseOpens = refuse;
}

void SimDevice::FailWritesContaining(const QByteArray& bytes) {
  std::lock_guard lock(state_->mutex);
  state_->failingWrite = bytes;
}

void SimDevice::LoseConnectionAtWriteContaining(const QByteArray& bytes) {
  std::lock_guard lock(state_->mutex);
  state_->losingWrite = bytes;
}

void SimDevice::BeforeWriteContaining(const QByteArray& bytes, std::function<void()> action) {
  std::lock_guard lock(state_->mutex);
  state_->hookedWrite = bytes;
  state_->beforeHookedWrite = std::move(action);
}

sim::Personality ModelPersonality(const QString& model) {
  QString error;
  const auto p = sim::FindPersonality(QStringLiteral(NV_SIM_MODEL_PERSONALITIES), model, &error);
  EXPECT_TRUE(p.has_value()) << error.toStdString();
  return p.value_or(sim::Personality{});
}

}  // namespace testenv
