#pragma once
// Waits, over a real line, until the simulated printer has sent everything it
// had queued (a switched-off filler, a late answer), reading meanwhile so that
// a full line cannot hold it up; then reads once more for what is still on
// the line. A wait that ends on the printer, not on a guess of how long it
// takes.
#include <QElapsedTimer>
#include <functional>

#include "SimServer.h"

namespace testenv {

// False when the printer still had something to send after BoundMs.
inline bool ReadUntilIdle(sim::SimServer& server, const std::function<void()>& read, int boundMs = 20000) {
  QElapsedTimer waited;
  waited.start();
  while (!server.WaitUntilIdle(50)) {
    if (waited.elapsed() > boundMs) return false;
    read();
  }
  read();
  return true;
}

}  // namespace testenv
