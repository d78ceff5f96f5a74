#include "downloads/FontLibRelay.h"

#include "core/DebugLog.h"
#include "program/MessageQueue.h"
#include "platform/GuiThread.h"

namespace downloads {

namespace {

constexpr int kPassPauseMs = 1;

}  // namespace

FontLibRelay::FontLibRelay(program::MessageQueue* queue, Handler handler, QObject* parent)
    : QThread(parent), queue_(queue), handler_(std::move(handler)) {}

bool FontLibRelay::StopAndWait(int timeoutMs) { return platform::StopAndWaitServingEvents(*this, timeoutMs); }

void FontLibRelay::PumpMessages() {
  if (queue_ == nullptr) return;
  // The lock is held only inside TakeMsgs; the hand-overs wait for the GUI thread without it.
  QList<core::CommandsMessage> messages = queue_->TakeMsgs();
  for (core::CommandsMessage& message : messages) {
    message.Handled = true;
    QString error;
    bool read = true;
    platform::RunOnGuiThread([&] { read = handler_(message, &error); });
    if (!read) core::WriteDebugLog(error);
  }
}

void FontLibRelay::run() {
  while (!isInterruptionRequested()) {
    // Paces a look at an in-process queue, not a wait on the printer: real
    // time, so a test's virtual clock cannot make it spin.
    QThread::msleep(kPassPauseMs);
    PumpMessages();
  }
}

}  // namespace downloads
