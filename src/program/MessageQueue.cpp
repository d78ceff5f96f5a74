/*
 * Collects messages from the printer layer and hands them over in batches. The constructor
 * installs a sink that passes each message's fields to PostMsg, which appends under the named
 * lock; TakeMsgs empties the list in one step. Posting, clearing and taking each lock for
 * themselves and give up after three seconds.
 */
#include "program/MessageQueue.h"

#include "core/CommandsMessage.h"
#include "core/ProgramEnvironment.h"
#include "printer_io/PortCallbacks.h"

namespace program {

namespace {

constexpr auto kMsgQueueMutexName = "CED_Mutex_EAB51DB13819401C8A286A5ACFB36558";
// Longer than any holder keeps the lock (a few list operations).
constexpr int kMsgQueueLockTimeoutMs = 3000;

void LogDropped(const QString& what) {
  core::WriteLog(QStringLiteral("MsgQueue: lock not obtained, ") + what);
}

}  // namespace

MessageQueue::MessageQueue()
    : lock_(std::make_unique<platform::NamedLock>(QString::fromLatin1(kMsgQueueMutexName), true)) {
  printer::SetIoMessageSink([this](const core::CommandsMessage& m) {
    PostMsg(m.Num1, m.Num2, m.Num3, m.Num4, m.Text1, m.Text2, m.Text3, m.Text4, m.Text5, m.Text6, m.Text7);
  });
}

MessageQueue::~MessageQueue() {
  // The sink captures this, so it is removed before the list goes; a later message would otherwise
  // reach a destroyed object.
  printer::SetIoMessageSink(nullptr);
  ClearMsgQueue();
  MsgQueue.clear();
}

bool MessageQueue::LockMsgQueue() { return lock_->TryLockFor(kMsgQueueLockTimeoutMs); }

void MessageQueue::UnlockMsgQueue() { lock_->Unlock(); }

bool MessageQueue::PostMsg(int num1, int num2, int num3, int num4, const QString& text1, const QString& text2,
                           const QString& text3, const QString& text4, const QString& text5, const QString& text6,
                           const QString& text7) {
  if (!LockMsgQueue()) {
    LogDropped(QStringLiteral("message dropped: ") + text1);
    return false;
  }
  // Appending can throw when memory runs out, and the lock must not stay held then.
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

bool MessageQueue::ClearMsgQueue() {
  if (!LockMsgQueue()) {
    LogDropped(QStringLiteral("queue not cleared"));
    return false;
  }
  while (!MsgQueue.isEmpty()) MsgQueue.removeLast();
  UnlockMsgQueue();
  return true;
}

QList<core::CommandsMessage> MessageQueue::TakeMsgs() {
  QList<core::CommandsMessage> taken;
  // An empty result can also mean that the lock was not obtained; the messages then stay queued
  // for a later call.
  if (!LockMsgQueue()) return taken;
  taken.swap(MsgQueue);
  UnlockMsgQueue();
  return taken;
}

}  // namespace program
