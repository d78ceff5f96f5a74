#pragma once
// Runs a window's port exchanges on a thread of their own, one at a time, so
// the window keeps answering while the printer is waited for; each job's
// follow-up runs on the runner's own thread (the GUI thread) once the job has
// ended. A job may show boxes through the dialog facade, which hands them to
// the GUI thread; the runner's waits therefore keep the events flowing.
#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>

namespace service {

// How long a window waits for its exchange to end when it goes: an exchange
// ends within its reads' bounds and the device's open timeouts.
inline constexpr int kJobEndWaitMs = 60000;

class PortJobRunner : public QObject {
  Q_OBJECT
 public:
  explicit PortJobRunner(QObject* parent = nullptr);
  // Waits for a running job (its follow-up is dropped).
  ~PortJobRunner() override;

  bool Busy() const { return thread_ != nullptr; }
  // Runs Work on a new thread, then Done here. False, and nothing run, while a job runs.
  bool Start(std::function<void()> work, std::function<void()> done = {});
  // Waits until no job runs, with events processed; false when one still runs after TimeoutMs.
  bool WaitIdle(int timeoutMs);

 signals:
  void BusyChanged(bool busy);

 private:
  void Finished();

  QPointer<QThread> thread_;
  std::function<void()> done_;
};

}  // namespace service
