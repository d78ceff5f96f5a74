#pragma once
// A value that one thread sets while others read it. Every access takes the
// lock, and a reader gets a copy, so what it does with the value (a call, a
// conversion) happens outside the lock.
#include <mutex>
#include <utility>

namespace core {

template <typename T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  T Get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void Set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace core
