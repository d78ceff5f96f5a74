#include "downloads/StepFlow.h"

#include <QScopeGuard>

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

Steps StepFlow::HoldingThePort(Steps steps) {
  printer::Session& session = printer::CurrentSession();
  // Only the hold this flow took is given back: a flow refused at its open
  // must not end another's.
  bool holding = false;
  const auto release = qScopeGuard([&] {
    if (holding) session.SetPortHeld(false);
  });
  while (steps.Resume()) {
    holding = port_ == &currentPort_ && currentPort_.IsOpen();
    if (holding) session.SetPortHeld(true);
    co_yield steps.Pause();
    if (holding) session.SetPortHeld(false);
    holding = false;
  }
}

void StepFlow::TellError(const char* key) const { core::TellError(*prompts_, key); }

void StepFlow::TellStepError(std::exception_ptr error) const { prompts_->Show(ErrorSaying(StepErrorText(error))); }

}  // namespace downloads
