#pragma once
// A lock shared by every instance of the program run by this user: a file lock
// in the per-user runtime folder combined with an in-process mutex. Waits are
// always bounded. A recursive lock may be taken again by the thread holding it.
#include <QString>
#include <memory>

namespace platform {

class NamedLock {
 public:
  explicit NamedLock(const QString& name, bool recursive = false);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

  // True when the lock was taken within timeoutMs (0 = try once).
  bool TryLockFor(int timeoutMs);
  // Releases the lock when the calling thread holds it.
  void Unlock();
  // Releases the lock whichever thread of this process took it: for locks handed
  // over between threads, such as one held from a port open to the port close.
  void UnlockFromAnyThread();
  const QString& Name() const { return name_; }

  struct Shared;  // per-name state shared by every NamedLock of the process

 private:
  void Release(bool ownerOnly);

  QString name_;
  bool recursive_;
  std::shared_ptr<Shared> shared_;
};

// Holds a NamedLock for a scope when it could be taken.
class NamedLockGuard {
 public:
  NamedLockGuard(NamedLock& lock, int timeoutMs) : lock_(lock), owned_(lock.TryLockFor(timeoutMs)) {}
  ~NamedLockGuard() { if (owned_) lock_.Unlock(); }
  NamedLockGuard(const NamedLockGuard&) = delete;
  NamedLockGuard& operator=(const NamedLockGuard&) = delete;
  bool Owned() const { return owned_; }

 private:
  NamedLock& lock_;
  bool owned_;
};

}  // namespace platform
