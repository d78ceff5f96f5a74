#include "downloads/StepFlow.h"

#include <optional>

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

  void Own(bool open) { Take(owner_, open); }
  void Pause(bool hold) { Take(paused_, hold); }

 private:
  template <class Hold>
  void Take(std::optional<Hold>& hold, bool on) {
    if (!on)
      hold.reset();
    else if (!hold)
      hold.emplace(session_);
  }

  printer::Session& session_;
  std::optional<printer::ThreadPortHold> owner_;
  std::optional<printer::PausedPortHold> paused_;  // given back before the ownership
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
