#pragma once
// What the screen downloads share around their two-stage sender: the port (the
// current one unless a test hands another), the sender of the running
// transfer, the step timer that drives it on the GUI thread, the idle and
// running captions and the Finished signal. The widgets showing the two
// progress stages are reached through ITwoStageProgress.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "downloads/DownloadEnv.h"
#include "downloads/StepFlow.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"
#include "downloads/TransferTrace.h"
#include "downloads/TwoStageSender.h"

namespace downloads {

// The two progress stages: the transfer (stage 1) and the printer's install (stage 2).
class ITwoStageProgress {
 public:
  virtual ~ITwoStageProgress() = default;
  virtual void ShowTransfer(int maximum) = 0;
  virtual void SetTransfer(int position, const QString& text) = 0;
  virtual void ShowInstall(int maximum) = 0;
  virtual void SetInstall(int position, const QString& text) = 0;
  // Both stages hidden.
  virtual void HideProgress() = 0;
};

class TwoStageFlow : public StepFlow {
  Q_OBJECT
 public:
  ~TwoStageFlow() override;

  QString IdleCaption() const { return texts_(QStringLiteral("msgDL")); }
  QString RunningCaption() const { return texts_(QStringLiteral("msgCC")); }

 protected:
  TwoStageFlow(const DownloadEnv& env, QObject* parent);

  // Runs Download; at its end the sender goes, an exception's text goes to
  // OnError, and Finished tells whether Download marked success.
  void Run(Steps download, std::function<void(const QString& error)> onError);
  // The sender of Plan for the file in the transfer state, its progress shown
  // on View (the install's with InstallText filled with value and total), and
  // the transfer's bar sized to the file.
  void PrepareSender(const TwoStagePlan& plan, ITwoStageProgress* view, const QString& installText);
  // Erases the screen logo of LogoId (trimmed): an empty or unsafe id, or a
  // transfer of this flow still running, is refused with its box; else the
  // port is opened, the erase sent and the done box shown, before or after
  // the port is closed as the caller's page has it.
  enum class DoneBox { BeforeClose, AfterClose };
  void EraseLogo(const QString& logoId, DoneBox order);

  std::unique_ptr<TwoStageSender> sender_;
  // How long the install may go without a report that advances it.
  int stallMs_ = kInstallStallMs;
  // What the sender tells of its ticks and steps.
  TransferTrace trace_;
};

}  // namespace downloads
