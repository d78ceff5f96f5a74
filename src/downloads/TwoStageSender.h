#pragma once
// The two-stage download after the printer accepted the start: stage 1 is the
// block sender (block packets or framed chunks, each acknowledged), then the
// finishing command; stage 2 polls the printer's install reports until the
// install is complete. The port stays open from the first piece to the last
// report and is closed at the end, whatever the end. No box of its own on
// success: the host knows which one to show. An empty file sends no piece and
// no finishing command and goes straight to the reports.
#include <QByteArray>
#include <memory>

#include "core/Prompts.h"
#include "downloads/BlockSender.h"
#include "downloads/InstallProgress.h"

namespace downloads {

struct TwoStagePlan {
  BlockSenderOptions sender;   // successBox and afterLastBlock are the sender's own
  QByteArray finishLine;       // empty: no finishing command
  bool secondStage = true;     // false: done once the finishing command is out
  InstallStageOptions install;  // form and limits; fileBytes is taken from the file
};

struct TwoStageHost {
  std::function<void(int position, const QString& text)> transferProgress;
  std::function<void(std::int64_t total)> installStarted;
  std::function<void(std::int64_t value, std::int64_t total)> installProgress;
  // Each tick of both stages and each step, its text led by its stage.
  TransferTrace trace{};
};

class TwoStageSender {
 public:
  enum class Outcome { Running, Installed, SentOnly, Failed };

  // Prompts shows the failure's error box, the port still as the failure left it.
  TwoStageSender(ITransferPort& port, TransferState& vars, TwoStagePlan plan, TwoStageHost host,
                 TextLookup texts, core::Prompts& prompts);
  // The counters of the file in the transfer state, before the first piece.
  void Prepare();
  Steps Run();
  Outcome Result() const { return outcome_; }
  // The text of the failure; its box was shown.
  QString FailureText() const { return failureText_; }

 private:
  Steps Finish(bool* ok);

  ITransferPort& port_;
  TransferState& vars_;
  TwoStagePlan plan_;
  TwoStageHost host_;
  TextLookup texts_;
  core::Prompts& prompts_;
  std::unique_ptr<BlockSender> sender_;
  Outcome outcome_ = Outcome::Running;
  QString failureText_;
};

}  // namespace downloads
