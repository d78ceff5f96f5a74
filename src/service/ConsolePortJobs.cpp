#include "service/ConsolePortJobs.h"

#include <memory>

namespace service {

void ConsolePortJobs::Exchange(const QByteArray& bytes, const ExchangeOptions& options,
                               std::function<void(const ExchangeOutcome&)> done) {
  auto outcome = std::make_shared<ExchangeOutcome>();
  jobs_.Start([outcome, bytes, options] { *outcome = RunExchange(bytes, options); },
              [outcome, done = std::move(done)] { done(*outcome); });
}

void ConsolePortJobs::HoldPort(const printer::OpenOptions& open, std::function<void()> opened) {
  jobs_.Start([this, open] { heldPort_.emplace(printer::ConnectCurrentPort(open)); },
              [this, opened = std::move(opened)] {
                if (!heldPort_->IsOpen()) return heldPort_.reset();
                opened();
              });
}

void ConsolePortJobs::ReopenHeldPort(std::function<void(bool reopened)> done) {
  auto reopened = std::make_shared<bool>(false);
  jobs_.Start([this, reopened] { *reopened = ReopenCurrentPortQuietly(*heldPort_); },
              [reopened, done = std::move(done)] { done(*reopened); });
}

void ConsolePortJobs::CloseHeldPort(std::function<void()> done) {
  jobs_.Start([this] { heldPort_.reset(); }, std::move(done));
}

void ConsolePortJobs::WaitAndClose() {
  jobs_.WaitIdle(kJobEndWaitMs);
  heldPort_.reset();
}

}  // namespace service
