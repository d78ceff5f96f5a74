#pragma once
// What every download that a step timer runs on the GUI thread holds: the
// window's texts, the prompts it tells the user through, the transfer state, the port (the current one unless a test
// hands another), the timer that drives the flow's steps, and whether the last
// run succeeded, told by Finished at its end.
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "downloads/DownloadEnv.h"
#include "downloads/Steps.h"
#include "downloads/TransferPort.h"
#include "downloads/TransferState.h"

namespace downloads {

class StepFlow : public QObject {
  Q_OBJECT
 public:
  ~StepFlow() override;

  bool Running() const { return timer_.Running(); }
  void SetPort(ITransferPort* port) { port_ = port; }

 signals:
  // The click's work is over: done, failed, refused or stopped.
  void Finished(bool succeeded);

 protected:
  StepFlow(const DownloadEnv& env, QObject* parent);

  // Runs Steps with succeeded_ false; at their end AtEnd is given the
  // exception that ended them (null when none did), then Finished tells
  // whether the steps set succeeded_.
  void StartSteps(Steps steps, std::function<void(std::exception_ptr error)> atEnd);
  // The error box with the text of Key, through the prompts.
  void TellError(const char* key) const;
  // The error box with the text of the exception that ended the steps.
  void TellStepError(std::exception_ptr error) const;
  QString Text(const char* key) const { return texts_(QString::fromLatin1(key)); }
  // A flow whose steps use its own members ends them in its destructor, before
  // those members go.
  void EndSteps() { timer_.Stop(); }

  TextLookup texts_;
  std::shared_ptr<core::Prompts> prompts_;  // every box and question of the flow
  TransferState& transfer_;
  const StepPauseHook& pauses_;
  CurrentPortLink currentPort_{true};
  ITransferPort* port_ = &currentPort_;
  bool succeeded_ = false;
  StepTimer timer_{pauses_};

 private:
  Steps HoldingThePort(Steps steps);
};

// Steps, with the current port held (printer::Session::PortHeld) while they
// are paused and OpenNow says their port is open: a click elsewhere in the
// window meanwhile cannot open or close the port under the transfer.
Steps HoldingTheCurrentPort(Steps steps, std::function<bool()> openNow);

}  // namespace downloads
