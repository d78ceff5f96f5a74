#include "downloads/StepFlow.h"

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

// The session's port hold as one flow takes it: only the hold this flow took
// is given back, also when its steps are dropped while paused, so a flow
// refused at its open never ends another's.
class StepFlowPortHold {
 public:
  explicit StepFlowPortHold(printer::Session& session) : session_(session) {}
  ~StepFlowPortHold() { Set(false); }
  StepFlowPortHold(const StepFlowPortHold&) = delete;
  StepFlowPortHold& operator=(const StepFlowPortHold&) = delete;

  void Set(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    session_.SetPortHeld(hold);
  }

 private:
  printer::Session& session_;
  bool holding_ = false;
};

Steps HoldingTheCurrentPort(Steps steps, std::function<bool()> openNow) {
  StepFlowPortHold hold(printer::CurrentSession());
  while (steps.Resume()) {
    hold.Set(openNow());
    co_yield steps.Pause();
    hold.Set(false);
  }
}

Steps StepFlow::HoldingThePort(Steps steps) {
  return HoldingTheCurrentPort(std::move(steps), [this] { return port_ == &currentPort_ && currentPort_.IsOpen(); });
}

void StepFlow::TellError(const char* key) const { core::TellError(*prompts_, key); }

void StepFlow::TellStepError(std::exception_ptr error) const { prompts_->Show(ErrorSaying(StepErrorText(error))); }

}  // namespace downloads
