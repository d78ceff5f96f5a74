#include "service/PortJobRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <utility>

namespace service {

namespace {

constexpr int kWaitSliceMs = 5;
// A job ends within its reads' bounds and the device's open timeouts.
constexpr int kDestroyWaitMs = 60000;

}  // namespace

PortJobRunner::PortJobRunner(QObject* parent) : QObject(parent) {}

PortJobRunner::~PortJobRunner() {
  done_ = nullptr;
  WaitIdle(kDestroyWaitMs);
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
  std::function<void()> done = std::exchange(done_, nullptr);
  emit BusyChanged(false);
  if (done) done();
}

bool PortJobRunner::WaitIdle(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (Busy() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitSliceMs);
    QThread::msleep(1);
  }
  return !Busy();
}

}  // namespace service
