#include "support/SimDevice.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/device/DeviceStatus.h"
#include "support/ReplyQueue.h"

namespace testenv {

namespace dev = platform::device;

struct SimDevice::State {
  explicit State(sim::Personality p) : printer(std::move(p)) {}
  sim::SimPrinter printer;
  mutable std::mutex mutex;
  ReplyQueue pending;
  int connections = 0;
  int opened = 0;
  bool refuseOpens = false;
  QByteArray failingWrite;
};

namespace {

class SimTransport : public dev::ITransport {
 public:
  explicit SimTransport(std::shared_ptr<SimDevice::State> state)
      : state_(std::move(state)), decoder_(state_->printer.NewDecoder()) {}

  std::int32_t Open() override {
    std::lock_guard lock(state_->mutex);
    if (state_->refuseOpens) return dev::kErrOpenFailed;
    channel_ = QStringLiteral("virtual#%1").arg(++state_->opened);
    ++state_->connections;
    open_ = true;
    state_->printer.LogConnection(channel_, true);
    return dev::kOk;
  }

  void Close() override {
    std::lock_guard lock(state_->mutex);
    if (!open_) return;
    open_ = false;
    --state_->connections;
    state_->pending.Clear();
    state_->printer.LogConnection(channel_, false);
  }

  std::int32_t Write(const std::uint8_t* data, int len) override {
    std::lock_guard lock(state_->mutex);
    const QByteArray bytes(reinterpret_cast<const char*>(data), len);
    if (!state_->failingWrite.isEmpty() && bytes.contains(state_->failingWrite)) return dev::kErrWriteFailed;
    const std::uint32_t now = platform::Clock().TickCount();
    state_->pending.DropUntilNextWrite(now);
    const sim::Reaction reaction = state_->printer.Receive(decoder_, bytes, channel_);
    for (const sim::TimedWrite& w : reaction.writes)
      state_->pending.Add(now + static_cast<std::uint32_t>(w.delayMs), w.bytes, w.untilNextBytes);
    return dev::kOk;
  }

  std::int32_t Read(std::uint8_t* buf, int cap, int, int& read) override {
    std::lock_guard lock(state_->mutex);
    const std::uint32_t now = platform::Clock().TickCount();
    read = state_->pending.TakeDue(now, buf, cap);
    return dev::kOk;
  }

  const dev::TransportTimeouts& Timeouts() const override { return kVirtualTransportTimeouts; }

 private:
  std::shared_ptr<SimDevice::State> state_;
  sim::FrameDecoder decoder_;
  QString channel_;
  bool open_ = false;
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

sim::Personality ModelPersonality(const QString& model) {
  QString error;
  const auto p = sim::FindPersonality(QStringLiteral(NV_SIM_MODEL_PERSONALITIES), model, &error);
  EXPECT_TRUE(p.has_value()) << error.toStdString();
  return p.value_or(sim::Personality{});
}

}  // namespace testenv
