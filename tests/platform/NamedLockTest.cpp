/*
 * Checks a lock that is shared by name: separate NamedLock objects of one name exclude each other,
 * across threads and across processes. The tests hold the name through one object and try it
 * through another with a bounded wait, so a conflict comes back as false and not as a hang. Each
 * test makes a TestEnv, whose runtime folder holds the lock files.
 */
#include "platform/NamedLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/AppPaths.h"
#include "support/TestEnv.h"

using platform::NamedLock;

TEST(NamedLock, ExcludesOtherThreadsWithABoundedWait) {
  testenv::TestEnv env;
  NamedLock a("test_lock");
  NamedLock b("test_lock");
  ASSERT_TRUE(a.TryLockFor(0));
  // Starts as true, so the false expected below can only come from the thread's attempt.
  std::atomic<bool> got{true};
  std::thread t([&] { got = b.TryLockFor(50); });
  t.join();
  EXPECT_FALSE(got);
  a.Unlock();
  std::thread t2([&] {
    got = b.TryLockFor(50);
    if (got) b.Unlock();
  });
  t2.join();
  EXPECT_TRUE(got);
}

TEST(NamedLock, RecursiveLockIsReentrantOnItsThread) {
  testenv::TestEnv env;
  NamedLock recursive("rec_lock", true);
  NamedLock plain("plain_lock");
  ASSERT_TRUE(recursive.TryLockFor(0));
  EXPECT_TRUE(recursive.TryLockFor(0));
  // Two takes need two unlocks: after this one the lock is still held once, which the other thread
  // must notice.
  recursive.Unlock();
  std::atomic<bool> got{true};
  std::thread t([&] { got = NamedLock("rec_lock").TryLockFor(0); });
  t.join();
  EXPECT_FALSE(got) << "still held once";
  recursive.Unlock();

  ASSERT_TRUE(plain.TryLockFor(0));
  EXPECT_FALSE(plain.TryLockFor(0)) << "a plain lock is not re-entrant";
  plain.Unlock();
}

TEST(NamedLock, ExcludesAnotherProcess) {
  testenv::TestEnv env;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NamedLock lock("proc_lock");
    const bool ok = lock.TryLockFor(1000);
    char c = ok ? '1' : '0';
    (void)!write(ready[1], &c, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // _exit runs no destructors, so nothing unlocks explicitly: the lock is freed by the end of
    // the process.
    _exit(0);
  }
  char c = 0;
  // Blocks until the child reports that it holds the lock. The child then sleeps 300 ms, so the
  // short attempt below meets a held lock.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  NamedLock lock("proc_lock");
  EXPECT_FALSE(lock.TryLockFor(50));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(lock.TryLockFor(500)) << "released when the other process ends";
  lock.Unlock();
}

TEST(NamedLock, AnyThreadOfTheProcessMayReleaseIt) {
  testenv::TestEnv env;
  NamedLock lock("handover_lock");
  ASSERT_TRUE(lock.TryLockFor(0));
  auto takenElsewhere = [] {
    bool got = false;
    std::thread([&] {
      NamedLock other("handover_lock");
      got = other.TryLockFor(0);
      if (got) other.Unlock();
    }).join();
    return got;
  };
  std::thread([&] { lock.Unlock(); }).join();
  EXPECT_FALSE(takenElsewhere()) << "a plain unlock from another thread does nothing";
  std::thread([&] { lock.UnlockFromAnyThread(); }).join();
  EXPECT_TRUE(takenElsewhere());
}

// A lock made before the user's folders are known (the context makes its
// objects first) takes its file in the runtime folder of its first use, so
// two runs with their own folders never wait for each other.
TEST(NamedLock, TheLockFileLiesInTheRuntimeFolderOfItsFirstUse) {
  NamedLock early("early_lock");
  testenv::TestEnv env;
  ASSERT_TRUE(early.TryLockFor(0));
  EXPECT_TRUE(QFile::exists(platform::paths::RuntimeDir() + QStringLiteral("early_lock.lock")));
  EXPECT_TRUE(platform::paths::RuntimeDir().startsWith(env.Root()));
  early.Unlock();
}
