#include "downloads/TwoStageSender.h"

#include "platform/Dialogs.h"

namespace downloads {

TwoStageSender::TwoStageSender(ITransferPort& port, TransferState& vars, TwoStagePlan plan, TwoStageHost host,
                               TextLookup texts)
    : port_(port), vars_(vars), plan_(std::move(plan)), host_(std::move(host)), texts_(std::move(texts)) {
  BlockSenderOptions options = plan_.sender;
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
  const bool empty = vars_.DownloadSize == 0;
  std::int32_t finish = 0;
  if (!empty && !plan_.finishLine.isEmpty()) {
    host_.trace.Step(QStringLiteral("stage 1, finishing command"));
    for (Steps send = Send(port_, plan_.finishLine, &finish); send.Resume();) co_yield send.Pause();
  }
  if (finish != 0) {
    failureText_ = texts_(QStringLiteral("FormDownloadFont_ErrIO"));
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
    failureText_ = InstallFailureText(installed, texts_);
  }
  if (!failureText_.isEmpty()) {
    platform::ShowError(texts_(QStringLiteral("_MSG_Title_Error")), failureText_);
    co_return;
  }
  outcome_ = Outcome::Installed;
  *ok = true;
}

Steps TwoStageSender::Run() {
  for (Steps send = sender_->Run(); send.Resume();) co_yield send.Pause();
  if (sender_->Result() != BlockSender::Outcome::Succeeded) {
    outcome_ = Outcome::Failed;
    if (failureText_.isEmpty()) failureText_ = texts_(sender_->FailureKey());
  }
}

}  // namespace downloads
