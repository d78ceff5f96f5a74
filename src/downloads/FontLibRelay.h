#pragma once
// The relay of the companion library's font-library messages: a worker that
// takes every queued message off the message queue (holding the queue's lock
// only while it moves them, so a post from any thread, the GUI thread
// included, never waits for it) and hands each, in queue order, to its
// handler on the GUI thread, waiting for it there. A message the handler
// cannot read is reported and the relay goes on.
#include <QThread>
#include <functional>

#include "core/CommandsMessage.h"

namespace program {
class MessageQueue;
}

namespace downloads {

class FontLibRelay : public QThread {
  Q_OBJECT
 public:
  // False when the message could not be read; Error holds the report.
  using Handler = std::function<bool(const core::CommandsMessage& message, QString* error)>;

  // Queue: the companion library's message queue; none relays nothing.
  FontLibRelay(program::MessageQueue* queue, Handler handler, QObject* parent = nullptr);
  // Asks the relay to stop and waits for it on the GUI thread while serving its
  // hand-overs; false when it has not ended within timeoutMs.
  bool StopAndWait(int timeoutMs = 10000);

  // One pass: every queued message moved out and handed over. Run by the
  // relay's thread; tests call it directly.
  void PumpMessages();

 protected:
  void run() override;

 private:
  program::MessageQueue* queue_;
  Handler handler_;
};

}  // namespace downloads
