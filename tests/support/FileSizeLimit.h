#pragma once
// A disk that takes no more, for a test's scope: writes that would make a file
// larger than the limit fail (EFBIG) instead of raising SIGXFSZ.
#include <sys/resource.h>

#include <csignal>

namespace testenv {

class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, handler_);
  }
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  bool Set() const { return set_; }

 private:
  rlimit saved_{};
  void (*handler_)(int) = nullptr;
  bool set_ = false;
};

}  // namespace testenv
