#include "downloads/TwoStageFlow.h"

#include "platform/TextCodec.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/StoredNameRule.h"

namespace downloads {

TwoStageFlow::TwoStageFlow(const DownloadEnv& env, QObject* parent)
    : StepFlow(env, parent) {}

TwoStageFlow::~TwoStageFlow() {
  // A transfer cut off by its window's close must not leave the printer's
  // connection open in the middle of a file, for the next command to land in.
  const bool sending = Running();
  EndSteps();
  if (sending) port_->Close();
}

void TwoStageFlow::Run(Steps download, std::function<void(const QString& error)> onError) {
  StartSteps(std::move(download), [this, onError = std::move(onError)](std::exception_ptr error) {
    sender_.reset();
    if (error) onError(StepErrorText(error));
  });
}

void TwoStageFlow::PrepareSender(const TwoStagePlan& plan, ITwoStageProgress* view, const QString& installText) {
  TwoStageHost host;
  host.trace = trace_;
  host.transferProgress = [view](int position, const QString& text) { view->SetTransfer(position, text); };
  host.installStarted = [view](std::int64_t total) { view->ShowInstall(static_cast<int>(total)); };
  host.installProgress = [view, installText](std::int64_t value, std::int64_t total) {
    view->SetInstall(static_cast<int>(value), FillTwo(installText, QString::number(value), QString::number(total)));
  };
  sender_ = std::make_unique<TwoStageSender>(*port_, transfer_, plan, host, texts_, *prompts_);
  sender_->Prepare();
  view->ShowTransfer(transfer_.DownloadBlockCount * transfer_.DownloadBlockKb);
}

void TwoStageFlow::EraseLogo(const QString& logoId, DoneBox order) {
  const QString id = logoId.trimmed();
  // An empty id would ask the printer to erase a logo without a name.
  if (const char* refusal = id.isEmpty() ? "mNID" : printer::RefusedNameKey({id})) {
    TellError(refusal);
    return;
  }
  // The flow's own transfer has the port: an erase would land in its stream.
  if (Running()) {
    prompts_->Show(core::TransferRunningNotice());
    return;
  }
  QString openError;
  if (!port_->Open(openError)) return;
  port_->Write(printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_lcd_logo_eraser,
                                         {printer::QuoteValue(platform::ToAnsi(id))}));
  const core::Notice done = core::Notice::Info(QStringLiteral("_MSG_Title_Warn"), QStringLiteral("msgDS"));
  if (order == DoneBox::BeforeClose) prompts_->Show(done);
  port_->Close();
  if (order == DoneBox::AfterClose) prompts_->Show(done);
}

}  // namespace downloads
