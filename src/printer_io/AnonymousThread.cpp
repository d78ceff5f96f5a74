#include "printer_io/AnonymousThread.h"

namespace printer {

AnonymousThread::AnonymousThread(std::function<void()> proc) : Proc(std::move(proc)) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

AnonymousThread* AnonymousThread::Create(std::function<void()> proc) { return new AnonymousThread(std::move(proc)); }

void AnonymousThread::StartThread() {
  // Cleared before the start, so a stop asked right after StartThread returns is never lost.
  StopRequested = false;
  start();
}

void AnonymousThread::run() {
  if (Proc) Proc();
}

}  // namespace printer
