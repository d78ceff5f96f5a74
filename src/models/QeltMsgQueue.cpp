// The message queue that the companion command library fills through its message
// sink, possibly on a thread of its own. The lock is shared with other instances
// of the program; it is recursive on one thread and never waited for without a
// bound, and nobody holding it waits for the GUI thread.
#include "core/CommandsMessage.h"
#include "core/ProgramEnvironment.h"
#include "models/mdlQeltVar.h"

namespace {
// Longer than any holder keeps the lock (a few list operations).
constexpr int kMsgQueueLockTimeoutMs = 3000;

void LogDropped(const QString& what) {
  core::WriteLog(QStringLiteral("MsgQueue: lock not obtained, ") + what);
}
}  // namespace

void TQeltVar::CreateMsgQueue() { MsgQueue.clear(); }

void TQeltVar::FreeMsgQueue() { MsgQueue.clear(); }

bool TQeltVar::LockMsgQueue() { return msgQueueLock_ != nullptr && msgQueueLock_->TryLockFor(kMsgQueueLockTimeoutMs); }

void TQeltVar::UnlockMsgQueue() {
  if (msgQueueLock_ != nullptr) msgQueueLock_->Unlock();
}

bool TQeltVar::PostMsg(int num1, int num2, int num3, int num4, const QString& text1, const QString& text2,
                       const QString& text3, const QString& text4, const QString& text5, const QString& text6,
                       const QString& text7) {
  if (!LockMsgQueue()) {
    LogDropped(QStringLiteral("message dropped: ") + text1);
    return false;
  }
  try {
    MsgQueue.append(
        core::CommandsMessage{num1, num2, num3, num4, text1, text2, text3, text4, text5, text6, text7, false});
  } catch (...) {
    UnlockMsgQueue();
    throw;
  }
  UnlockMsgQueue();
  return true;
}

bool TQeltVar::ClearMsgQueue() {
  if (!LockMsgQueue()) {
    LogDropped(QStringLiteral("queue not cleared"));
    return false;
  }
  while (!MsgQueue.isEmpty()) MsgQueue.removeLast();
  UnlockMsgQueue();
  return true;
}

QList<core::CommandsMessage> TQeltVar::TakeMsgs() {
  QList<core::CommandsMessage> taken;
  if (!LockMsgQueue()) return taken;
  taken.swap(MsgQueue);
  UnlockMsgQueue();
  return taken;
}
