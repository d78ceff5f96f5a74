/*
 * Ties a button, label and bar to one frame download that runs in steps. Start gives the port to
 * link_ and the plan to timer_. The download reports back through the host callbacks, which draw
 * the progress and restore the idle caption at its end. cancelShown_ decides whether a new idle
 * caption reaches the button at once or waits for ShowIdle.
 */
#include "downloads/ui/DownloadButtonRun.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "core/AppContext.h"
#include "downloads/StepFlow.h"
#include "downloads/ui/ProgramTexts.h"
#include "printer_io/CurrentPort.h"

namespace downloads {

DownloadButtonRun::DownloadButtonRun(QPushButton* button, QLabel* label, QProgressBar* bar, QObject* parent)
    : QObject(parent),
      button_(button),
      label_(label),
      bar_(bar),
      prompts_(DefaultTexts()),
      timer_(core::Context().Get<StepPauseHook>()) {
  HideProgress();
}

void DownloadButtonRun::SetIdleCaption(const QString& text) {
  idleCaption_ = text;
  if (!cancelShown_) button_->setText(text);
}

void DownloadButtonRun::ShowCancel() {
  cancelShown_ = true;
  button_->setText(DownloadText(QStringLiteral("FormDownloadFont_btnDownloadCancel")));
}

void DownloadButtonRun::ShowIdle() {
  cancelShown_ = false;
  button_->setText(idleCaption_);
}

void DownloadButtonRun::Cancel() {
  // Read before Stop ends the run, because afterwards the timer could not tell whether a port is
  // left to close.
  const bool wasRunning = timer_.Running();
  timer_.Stop();
  // While the cancel caption is up this only stores the text; ShowIdle then puts it on the button.
  SetIdleCaption(DownloadText(QStringLiteral("FormDownloadFont_btnDownload")));
  ShowIdle();
  HideProgress();
  // A transfer that failed or finished closed the port already.
  if (wasRunning) link_.CloseAfterPause();
}

void DownloadButtonRun::Start(printer::Connection port, FrameDownloadPlan plan, std::function<void()> refresh) {
  link_.Hold(std::move(port));
  BlockSenderHost host;
  host.showProgress = [this](int position, const QString& text) { ShowProgress(position, text); };
  host.refresh = std::move(refresh);
  host.finishedIdle = [this] {
    HideProgress();
    SetIdleCaption(DownloadText(QStringLiteral("FormDownloadFont_btnDownload")));
    ShowIdle();
  };
  // Set before the timer starts, since the download writes its outcome through the pointer to
  // result_.
  result_ = FrameDownloadResult::Running;
  // While it is paused between packets the transfer holds the port: the
  // frame's other buttons must not write into its stream or close it.
  timer_.Start(HoldingTheCurrentPort(RunFrameDownload(link_, core::Context().Get<TransferState>(), std::move(plan),
                                                      std::move(host), DefaultTexts(), prompts_, &result_),
                                     [this] { return link_.IsOpen(); }));
}

void DownloadButtonRun::ShowProgress(int position, const QString& text) {
  const TransferState& transfer = core::Context().Get<TransferState>();
  // 12 blocks of 4 KB give a maximum of 48; a block size of 0 counts as 1 and gives 12. With no
  // blocks the maximum is 1, because 0 would turn the bar into a busy indicator.
  bar_->setMaximum(std::max(1, transfer.DownloadBlockCount * std::max(1, transfer.DownloadBlockKb)));
  bar_->setValue(position);
  label_->setText(text);
  label_->show();
  bar_->show();
  bar_->repaint();
}

void DownloadButtonRun::HideProgress() {
  label_->hide();
  bar_->hide();
}

}  // namespace downloads
