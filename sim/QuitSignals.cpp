#include "QuitSignals.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace sim {

QuitSignals::QuitSignals() {
  sigset_t quit;
  sigemptyset(&quit);
  for (const int number : {SIGINT, SIGTERM}) {
    // A background job starts with SIGINT ignored, and an ignored signal is never queued.
    std::signal(number, SIG_DFL);
    sigaddset(&quit, number);
  }
  ::pthread_sigmask(SIG_BLOCK, &quit, nullptr);
  fd_ = ::signalfd(-1, &quit, SFD_NONBLOCK | SFD_CLOEXEC);
  // Without the descriptor the signals end the program the default way.
  if (fd_ < 0) ::pthread_sigmask(SIG_UNBLOCK, &quit, nullptr);
}

QuitSignals::~QuitSignals() {
  if (fd_ >= 0) ::close(fd_);
}

bool QuitSignals::Received() {
  signalfd_siginfo info{};
  while (fd_ >= 0 && ::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) received_ = true;
  return received_;
}

}  // namespace sim
