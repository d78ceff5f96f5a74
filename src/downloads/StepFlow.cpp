#include "downloads/StepFlow.h"

#include "core/Prompts.h"

namespace downloads {

StepFlow::StepFlow(const DownloadEnv& env, QObject* parent)
    : QObject(parent), texts_(env.texts), prompts_(env.prompts), transfer_(env.transfer), pauses_(env.pauses) {}

StepFlow::~StepFlow() = default;

void StepFlow::StartSteps(Steps steps, std::function<void(std::exception_ptr error)> atEnd) {
  succeeded_ = false;
  timer_.Start(std::move(steps), [this, atEnd = std::move(atEnd)](std::exception_ptr error) {
    atEnd(error);
    emit Finished(succeeded_);
  });
}

void StepFlow::TellError(const char* key) const { core::TellError(*prompts_, key); }

void StepFlow::TellStepError(std::exception_ptr error) const { prompts_->Show(ErrorSaying(StepErrorText(error))); }

}  // namespace downloads
