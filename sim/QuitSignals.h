#pragma once
// SIGINT and SIGTERM as a request to quit that the program's loop polls. Made
// first in main, before any thread starts: from then on the signals wait in the
// whole process to be read, so one that comes early cannot kill the program
// half set up.
namespace sim {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // True once either signal came.
  bool Received();

 private:
  int fd_ = -1;
  bool received_ = false;
};

}  // namespace sim
