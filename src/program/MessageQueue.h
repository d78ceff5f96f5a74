#pragma once
// The message queue that the companion command library fills through its
// message sink, possibly on a thread of its own. The lock is a named lock
// shared with other instances of the program; it is recursive on one thread and
// never waited for without a bound, and nobody holding it waits for the GUI
// thread. Made by the program layer at start (it becomes the library's message
// sink), owned by the application context.
#include <QList>
#include <QString>
#include <memory>

#include "core/CommandsMessage.h"
#include "platform/NamedLock.h"

namespace program {

class MessageQueue {
 public:
  MessageQueue();
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  QList<core::CommandsMessage> MsgQueue;  // touch only between LockMsgQueue and UnlockMsgQueue

  // Waits a bounded time; false when the lock was not obtained. Recursive on one thread.
  bool LockMsgQueue();
  void UnlockMsgQueue();
  // False when the queue lock could not be taken (the message is dropped).
  bool PostMsg(int num1, int num2, int num3, int num4, const QString& text1, const QString& text2, const QString& text3,
               const QString& text4, const QString& text5, const QString& text6, const QString& text7);
  bool ClearMsgQueue();
  // Takes every queued message out under the lock, so they can be handled after releasing it.
  QList<core::CommandsMessage> TakeMsgs();

 private:
  std::unique_ptr<platform::NamedLock> lock_;
};

}  // namespace program
