#include "printer_io/AnonymousThreadUnit.h"

TAnonymousThread::TAnonymousThread(std::function<void()> proc) : Proc(std::move(proc)) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TAnonymousThread* TAnonymousThread::Create(std::function<void()> proc) { return new TAnonymousThread(std::move(proc)); }

void TAnonymousThread::StartThread() {
  // Cleared before the start, so a stop asked right after StartThread returns is never lost.
  StopRequested = false;
  start();
}

void TAnonymousThread::run() {
  if (Proc) Proc();
}
