#pragma once
// The port work both command consoles (the page and the separate dialog) run
// on their job thread: one exchange of the bytes to send, and the port a
// repeating send holds open from its start to its end. Opening, reopening and
// closing that port are jobs too, so the window keeps answering meanwhile.
#include <QByteArray>
#include <functional>
#include <optional>

#include "printer_io/Connection.h"
#include "service/ConsoleExchange.h"
#include "service/PortJobRunner.h"

namespace service {

class ConsolePortJobs {
 public:
  PortJobRunner& Runner() { return jobs_; }
  bool Busy() const { return jobs_.Busy(); }

  // One exchange of Bytes; Done gets its outcome on this thread.
  void Exchange(const QByteArray& bytes, const ExchangeOptions& options,
                std::function<void(const ExchangeOutcome&)> done);
  // Opens the current port and holds it; Opened runs only when it opened.
  void HoldPort(const printer::OpenOptions& open, std::function<void()> opened);
  // Closes the held port and opens the current port again without a box;
  // Done gets whether it is open.
  void ReopenHeldPort(std::function<void(bool reopened)> done);
  // Closes the held port as a job, then Done.
  void CloseHeldPort(std::function<void()> done);
  // Waits for the running job (its follow-up runs), then closes the held port
  // here: for a stop that cannot wait for a job of its own, or a window going.
  void WaitAndClose();

 private:
  PortJobRunner jobs_;
  std::optional<printer::Connection> heldPort_;
};

}  // namespace service
