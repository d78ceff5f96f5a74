/*
 * Keeps at most one worker thread, with thread_ doubling as the busy flag: Start sets it, and
 * Finished, called on the runner's thread through the event loop, clears it.
 */
#include "service/PortJobRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <utility>

namespace service {

namespace {

constexpr int kWaitSliceMs = 5;

}  // namespace

PortJobRunner::PortJobRunner(QObject* parent) : QObject(parent) {}

PortJobRunner::~PortJobRunner() {
  // Its owner is going: neither the follow-up nor the busy signal may reach it.
  done_ = nullptr;
  blockSignals(true);
  WaitIdle(kJobEndWaitMs);
  if (thread_ != nullptr) thread_->wait();
}

bool PortJobRunner::Start(std::function<void()> work, std::function<void()> done) {
  if (Busy()) return false;
  done_ = std::move(done);
  thread_ = QThread::create(std::move(work));
  connect(thread_, &QThread::finished, this, &PortJobRunner::Finished);
  emit BusyChanged(true);
  thread_->start();
  return true;
}

void PortJobRunner::Finished() {
  if (thread_ != nullptr) thread_->deleteLater();
  thread_ = nullptr;
  // Both members are cleared before the signal and the follow-up, so either of them may call Start
  // again without losing its new job.
  std::function<void()> done = std::exchange(done_, nullptr);
  emit BusyChanged(false);
  if (done) done();
}

bool PortJobRunner::WaitIdle(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (Busy() && !deadline.hasExpired()) {
    // The finished signal arrives as a queued event; without this call thread_ would stay set
    // until the deadline.
    QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitSliceMs);
    QThread::msleep(1);
  }
  return !Busy();
}

}  // namespace service
