#pragma once
// AnonymousThread: a thread that runs one stored procedure and frees itself
// when it ends. The procedure polls StopRequested and returns when it is set.
#include <QThread>
#include <atomic>
#include <functional>

namespace printer {

class AnonymousThread : public QThread {
 public:
  // Made suspended: nothing runs before StartThread.
  static AnonymousThread* Create(std::function<void()> proc);

  std::function<void()> Proc;
  std::atomic<bool> StopRequested{false};

  // Clears StopRequested and starts the thread.
  void StartThread();
  void RequestStop() { StopRequested = true; }

 protected:
  void run() override;

 private:
  explicit AnonymousThread(std::function<void()> proc);
};

}  // namespace printer
