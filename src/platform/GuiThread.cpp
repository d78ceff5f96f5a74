/*
 * Passes work to the application object's thread through Qt's event queue, and stops a worker
 * while still serving that queue.
 */
#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

namespace platform {

namespace {

constexpr int kWaitSliceMs = 10;

}  // namespace

bool IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void RunOnGuiThread(const std::function<void()>& fn) {
  if (IsGuiThread()) {
    fn();
    return;
  }
  // This connection type deadlocks when used on the receiver's own thread, hence the direct call
  // above.
  QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

void PostToGuiThread(std::function<void()> fn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) {
    fn();
    return;
  }
  // Queued even when called on the GUI thread, so fn runs after the current handler and its
  // captures must last until then.
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool StopAndWaitServingEvents(QThread& thread, int timeoutMs) {
  thread.requestInterruption();
  QElapsedTimer waited;
  waited.start();
  // Short waits alternate with events, as a worker inside RunOnGuiThread can end only after its
  // call is served here.
  while (!thread.wait(kWaitSliceMs)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitSliceMs);
    // The thread is still running at this point, so its QThread object must not be destroyed yet.
    if (waited.elapsed() > timeoutMs) return false;
  }
  return true;
}

}  // namespace platform
