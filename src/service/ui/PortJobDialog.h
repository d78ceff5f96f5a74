#pragma once
// A service dialog whose printer exchanges run on a job thread: while one runs
// every button of the dialog is disabled and the dialog cannot be closed, so
// nothing else reaches the port and the job never writes into a freed dialog.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "service/PortJobRunner.h"

class QAbstractButton;

namespace service::ui {

class PortJobDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PortJobDialog(QWidget* parent = nullptr);
  // Waits for a running job, serving its calls to the GUI thread. A derived
  // dialog whose own members a job touches waits in its destructor as well,
  // since they are gone before this one runs.
  ~PortJobDialog() override;

  bool Busy() const { return jobs_.Busy(); }
  PortJobRunner& Jobs() { return jobs_; }

 protected:
  // Work runs on the job thread; Done runs here after the buttons are back as
  // they were. False, and nothing run, while a job runs.
  bool RunJob(std::function<void()> work, std::function<void()> done = {});

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void LockButtons();
  void UnlockButtons();

  PortJobRunner jobs_;
  std::vector<std::pair<QPointer<QAbstractButton>, bool>> locked_;  // a button and its state before
};

}  // namespace service::ui
