/*
 * Chains the two stages of a download into one sequence of steps. Run() drives the block sender,
 * which calls back into Finish() after the last block; Finish() sends the finishing command and
 * then waits for the install. Its verdict returns through the ok flag, so the block sender's
 * result covers both stages. Prepare() has to come before Run(), since it resets the counters, the
 * outcome and the failure text.
 */
#include "downloads/TwoStageSender.h"

#include "core/Notice.h"

namespace downloads {

TwoStageSender::TwoStageSender(ITransferPort& port, TransferState& vars, TwoStagePlan plan, TwoStageHost host,
                               TextLookup texts, core::Prompts& prompts)
    : port_(port),
      vars_(vars),
      plan_(std::move(plan)),
      host_(std::move(host)),
      texts_(std::move(texts)),
      prompts_(prompts) {
  BlockSenderOptions options = plan_.sender;
  // These settings replace whatever the plan's sender options hold.
  options.onFailure = FailurePort::Close;
  options.emptyFile = EmptyFile::SendNothing;
  options.successBox = false;
  options.afterLastBlock = [this](bool* ok) { return Finish(ok); };
  BlockSenderHost senderHost;
  senderHost.showProgress = host_.transferProgress;
  senderHost.trace = host_.trace.Prefixed(QStringLiteral("stage 1, "));
  sender_ = std::make_unique<BlockSender>(port_, vars_, options, senderHost, texts_);
}

void TwoStageSender::Prepare() {
  sender_->Prepare();
  outcome_ = Outcome::Running;
  failureText_.clear();
}

Steps TwoStageSender::Finish(bool* ok) {
  *ok = false;
  // An empty file skips the finishing command and waits for the install even when the plan has no
  // second stage.
  const bool empty = vars_.DownloadSize == 0;
  // Stays 0 when no finishing command is sent, which then counts as success.
  std::int32_t finish = 0;
  if (!empty && !plan_.finishLine.isEmpty()) {
    host_.trace.Step(QStringLiteral("stage 1, finishing command"));
    for (Steps send = Send(port_, plan_.finishLine, &finish); send.Resume();) co_yield send.Pause();
  }
  std::optional<core::Notice> failure;
  if (finish != 0) {
    failure = core::Notice::Error(QStringLiteral("FormDownloadFont_ErrIO"));
  } else if (!plan_.secondStage && !empty) {
    outcome_ = Outcome::SentOnly;
    *ok = true;
    co_return;
  } else {
    InstallStageOptions install = plan_.install;
    install.fileBytes = vars_.DownloadSize;
    InstallStageHost stageHost{host_.installStarted, host_.installProgress,
                               host_.trace.Prefixed(QStringLiteral("stage 2, "))};
    InstallOutcome installed;
    for (Steps stage = AwaitInstall(port_, install, stageHost, &installed); stage.Resume();) co_yield stage.Pause();
    failure = InstallFailureNotice(installed);
  }
  if (failure) {
    // Kept before the box is shown, so Run() finds a text and does not replace it with the block
    // sender's.
    failureText_ = core::NoticeText(*failure, texts_);
    prompts_.Show(*failure);
    co_return;
  }
  outcome_ = Outcome::Installed;
  *ok = true;
}

Steps TwoStageSender::Run() {
  for (Steps send = sender_->Run(); send.Resume();) co_yield send.Pause();
  if (sender_->EndNotice()) prompts_.Show(*sender_->EndNotice());
  if (sender_->Result() != BlockSender::Outcome::Succeeded) {
    outcome_ = Outcome::Failed;
    // Only a failure in stage 1 itself arrives here without a text; one from Finish() has already
    // set its own.
    if (failureText_.isEmpty()) failureText_ = texts_(sender_->FailureKey());
  }
}

}  // namespace downloads
