#include "platform/NamedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <semaphore>
#include <thread>

#include "platform/AppPaths.h"
#include "platform/Clock.h"

namespace platform {

// One record per name in the process: every NamedLock of a name shares it, so the
// in-process mutex and the file lock agree.
struct NamedLock::Shared {
  // Taken while the lock is held. A semaphore, not a mutex, so that the lock may
  // be released by another thread than the one that took it.
  std::binary_semaphore gate{1};
  std::mutex state;       // guards owner and depth
  std::thread::id owner;
  int depth = 0;
  // The file is opened by the first taker, in the runtime folder of that
  // moment, not when the object is made: a lock made before the environment
  // is settled (as the context's objects are) still lands in the right folder.
  // Only the holder of the gate touches these two.
  bool fileOpened = false;
  int fd = -1;
};

namespace {

std::mutex g_registryMutex;
std::map<QString, std::weak_ptr<NamedLock::Shared>>& Registry() {
  static std::map<QString, std::weak_ptr<NamedLock::Shared>> registry;
  return registry;
}

bool SafeInFileName(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'.' ||
         u == u'-';
}

QString LockFilePath(const QString& name) {
  // The program's lock names are safe as they are; the pattern (compiled at
  // its first use) is only needed for one that is not.
  QString safe = name;
  if (!std::all_of(name.begin(), name.end(), SafeInFileName)) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
    safe.replace(unsafe, QStringLiteral("_"));
  }
  return paths::RuntimeDir() + safe + QStringLiteral(".lock");
}

constexpr int kFilePollMs = 5;

}  // namespace

NamedLock::NamedLock(const QString& name, bool recursive) : name_(name), recursive_(recursive) {
  std::lock_guard lock(g_registryMutex);
  auto& slot = Registry()[name];
  shared_ = slot.lock();
  if (!shared_) {
    shared_ = std::make_shared<Shared>();
    slot = shared_;
  }
}

NamedLock::~NamedLock() {
  std::lock_guard lock(g_registryMutex);
  if (shared_.use_count() == 1) {
    if (shared_->fd >= 0) ::close(shared_->fd);
    Registry().erase(name_);
  }
}

bool NamedLock::TryLockFor(int timeoutMs) {
  Shared& s = *shared_;
  const auto self = std::this_thread::get_id();
  {
    std::lock_guard lock(s.state);
    if (s.depth > 0 && s.owner == self) {
      if (!recursive_) return false;
      ++s.depth;
      return true;
    }
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
  if (!s.gate.try_acquire_until(deadline)) return false;
  if (!s.fileOpened) {
    s.fileOpened = true;
    s.fd = ::open(QFile::encodeName(LockFilePath(name_)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }
  // Between processes: poll the file lock until the deadline.
  if (s.fd >= 0) {
    while (::flock(s.fd, LOCK_EX | LOCK_NB) != 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        s.gate.release();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kFilePollMs));
    }
  }
  std::lock_guard lock(s.state);
  s.owner = self;
  s.depth = 1;
  return true;
}

void NamedLock::Unlock() { Release(true); }

void NamedLock::UnlockFromAnyThread() { Release(false); }

void NamedLock::Release(bool ownerOnly) {
  Shared& s = *shared_;
  {
    std::lock_guard lock(s.state);
    if (s.depth == 0 || (ownerOnly && s.owner != std::this_thread::get_id())) return;
    if (--s.depth > 0) return;
    s.owner = {};
  }
  if (s.fd >= 0) ::flock(s.fd, LOCK_UN);
  s.gate.release();
}

}  // namespace platform
