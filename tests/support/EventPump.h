#pragma once
// Runs the event loop of a test until a condition holds, in real time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// False when the condition did not hold within realMs.
inline bool PumpUntil(const std::function<bool()>& done, int realMs = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > realMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}
