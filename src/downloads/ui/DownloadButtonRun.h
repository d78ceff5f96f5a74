#pragma once
// A download button that doubles as its cancel button, with its progress
// label and bar: it runs one frame download (FrameDownload.h) on a StepTimer,
// so the window stays responsive. The button shows the cancel caption from the
// press that starts a download until the download succeeds or the next press
// cancels it; a failed download leaves it so, and that press only resets.
#include <QObject>
#include <QString>
#include <functional>

#include "core/ui/NoticeBoxes.h"
#include "downloads/FrameDownload.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace downloads {

class DownloadButtonRun : public QObject {
  Q_OBJECT
 public:
  DownloadButtonRun(QPushButton* button, QLabel* label, QProgressBar* bar, QObject* parent = nullptr);

  // The idle caption ("msgDL" before the first download, then
  // "FormDownloadFont_btnDownload").
  void SetIdleCaption(const QString& text);
  bool ShowsCancel() const { return cancelShown_; }
  void ShowCancel();
  // Back to idle without a transfer (a refusal before the start).
  void ShowIdle();
  // The cancel path: the transfer stopped, idle caption, progress hidden, the
  // port closed with the network pause.
  void Cancel();

  // Starts the plan for the file already in the transfer state, on the open
  // current port, which the transfer takes over and closes. Refresh runs after
  // the last block, before the port closes.
  void Start(printer::Connection port, FrameDownloadPlan plan, std::function<void()> refresh);
  bool Running() const { return timer_.Running(); }
  FrameDownloadResult LastResult() const { return result_; }

 private:
  void ShowProgress(int position, const QString& text);
  void HideProgress();

  QPushButton* button_;
  QLabel* label_;
  QProgressBar* bar_;
  QString idleCaption_;
  bool cancelShown_ = false;
  CurrentPortLink link_{false};
  core::DialogPrompts prompts_;
  StepTimer timer_;
  FrameDownloadResult result_ = FrameDownloadResult::Running;
};

}  // namespace downloads
