#pragma once
// The processor time the calling thread has used: a busy machine makes a test
// wait for the processor, which a clock on the wall would count against it.
#include <QtGlobal>
#include <ctime>

namespace testenv {

inline qint64 ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<qint64>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

}  // namespace testenv
