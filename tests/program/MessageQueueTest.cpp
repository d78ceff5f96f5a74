// The message queue under concurrent posting and its lock.
#include <chrono>
#include <thread>
#include <vector>

#include "ProgramLayerFixture.h"
#include "core/CommandsMessage.h"
#include "platform/NamedLock.h"

namespace {

constexpr auto kQueueLockName = "CED_Mutex_EAB51DB13819401C8A286A5ACFB36558";

void Post(program::MessageQueue& q, int thread, int seq) {
  ASSERT_TRUE(q.PostMsg(thread, seq, 3, 4, QStringLiteral("t%1").arg(thread), QString::number(seq), {}, {}, {}, {},
                        QStringLiteral("seven")));
}

TEST_F(ProgramLayerFixture, PostKeepsEveryValueInOrder) {
  program::MessageQueue& q = Queue();
  Post(q, 1, 2);
  ASSERT_EQ(q.MsgQueue.size(), 1);
  const core::CommandsMessage& m = q.MsgQueue.front();
  EXPECT_EQ(std::tie(m.Num1, m.Num2, m.Num3, m.Num4), std::make_tuple(1, 2, 3, 4));
  EXPECT_EQ(m.Text1, QStringLiteral("t1"));
  EXPECT_EQ(m.Text2, QStringLiteral("2"));
  EXPECT_EQ(m.Text7, QStringLiteral("seven"));
  EXPECT_FALSE(m.Handled);
  EXPECT_TRUE(q.ClearMsgQueue());
  EXPECT_TRUE(q.MsgQueue.isEmpty());
}

// Several library threads post while a relay takes messages out: nothing is lost,
// and each thread's messages stay in their order.
TEST_F(ProgramLayerFixture, ConcurrentPostingLosesNothing) {
  program::MessageQueue& q = Queue();
  constexpr int kThreads = 4, kPosts = 300;
  std::atomic<int> running{kThreads};
  QList<core::CommandsMessage> received;
  std::thread relay([&] {
    while (running > 0) received += q.TakeMsgs();
  });
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) Post(q, t, i);
      --running;
    });
  for (std::thread& p : posters) p.join();
  relay.join();
  received += q.TakeMsgs();
  ASSERT_EQ(received.size(), kThreads * kPosts);
  std::vector<int> next(kThreads, 0);
  for (const core::CommandsMessage& m : received) EXPECT_EQ(m.Num2, next[m.Num1]++);
}

// The library may post from inside a call the thread holding the lock made.
TEST_F(ProgramLayerFixture, LockIsRecursiveOnOneThread) {
  program::MessageQueue& q = Queue();
  ASSERT_TRUE(q.LockMsgQueue());
  Post(q, 0, 0);
  EXPECT_TRUE(q.ClearMsgQueue());
  q.UnlockMsgQueue();
  // Released: another thread gets it at once.
  std::thread other([&] { Post(q, 1, 1); });
  other.join();
  EXPECT_EQ(q.TakeMsgs().size(), 1);
}

// Another holder of the same named lock (as a second instance would be) makes a
// poster wait until it lets go.
TEST_F(ProgramLayerFixture, PostWaitsForAnotherHolderOfTheNamedLock) {
  program::MessageQueue& q = Queue();
  platform::NamedLock other(QString::fromLatin1(kQueueLockName), true);
  std::atomic<bool> held{false}, release{false};
  std::thread holder([&] {
    ASSERT_TRUE(other.TryLockFor(1000));
    held = true;
    while (!release) std::this_thread::yield();
    other.Unlock();
  });
  while (!held) std::this_thread::yield();
  std::atomic<bool> posted{false};
  std::thread poster([&] {
    Post(q, 2, 2);
    posted = true;
  });
  // A while of the poster's three-second wait; a busy machine may keep the
  // poster from even starting in it, never make it post.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(posted);
  release = true;
  holder.join();
  poster.join();
  EXPECT_TRUE(posted);
  EXPECT_EQ(q.TakeMsgs().size(), 1);
}

TEST_F(ProgramLayerFixture, FreeingTheObjectEmptiesTheQueue) {
  program::MessageQueue& q = Queue();
  Post(q, 1, 1);
  program::FreeProgramLayerObjects();
  // A new object starts with an empty queue and can take the lock again.
  program::MessageQueue& again = Queue();
  EXPECT_TRUE(again.MsgQueue.isEmpty());
  EXPECT_TRUE(again.LockMsgQueue());
  again.UnlockMsgQueue();
}

}  // namespace
