#include "downloads/StepFlow.h"

#include <thread>

#include "core/Prompts.h"
#include "printer_io/Session.h"

namespace downloads {

StepFlow::StepFlow(const DownloadEnv& env, QObject* parent)
    : QObject(parent), texts_(env.texts), prompts_(env.prompts), transfer_(env.transfer), pauses_(env.pauses) {}

StepFlow::~StepFlow() = default;

void StepFlow::StartSteps(Steps steps, std::function<void(std::exception_ptr error)> atEnd) {
  succeeded_ = false;
  timer_.Start(HoldingThePort(std::move(steps)), [this, atEnd = std::move(atEnd)](std::exception_ptr error) {
    atEnd(error);
    emit Finished(succeeded_);
  });
}

// The session's port hold as one flow takes it. While the flow has the port
// open, other threads are refused it throughout; while its steps pause, so is
// other work of this thread. Only what this flow took is given back, also when
// its steps are dropped while paused, so a flow refused at its open never ends
// another's.
class StepFlowPortHold {
 public:
  explicit StepFlowPortHold(printer::Session& session) : session_(session) {}
  ~StepFlowPortHold() {
    Pause(false);
    Own(false);
  }
  StepFlowPortHold(const StepFlowPortHold&) = delete;
  StepFlowPortHold& operator=(const StepFlowPortHold&) = delete;

  void Own(bool open) {
    if (open == owning_) return;
    owning_ = open;
    session_.SetPortOwner(open ? std::this_thread::get_id() : std::thread::id{});
  }
  void Pause(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    session_.SetPortHeld(hold);
  }

 private:
  printer::Session& session_;
  bool owning_ = false;
  bool holding_ = false;
};

Steps HoldingTheCurrentPort(Steps steps, std::function<bool()> openNow) {
  StepFlowPortHold hold(printer::CurrentSession());
  while (steps.Resume()) {
    const bool open = openNow();
    hold.Own(open);
    hold.Pause(open);
    co_yield steps.Pause();
    hold.Pause(false);
  }
}

Steps StepFlow::HoldingThePort(Steps steps) {
  return HoldingTheCurrentPort(std::move(steps), [this] { return port_ == &currentPort_ && currentPort_.IsOpen(); });
}

void StepFlow::TellError(const char* key) const { core::TellError(*prompts_, key); }

void StepFlow::TellStepError(std::exception_ptr error) const { prompts_->Show(ErrorSaying(StepErrorText(error))); }

}  // namespace downloads
