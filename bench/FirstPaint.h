#pragma once
// What the start-up probes do at their window's first paint: print
// "shown <peak resident KiB> <processor ms>" (the processor time, user and
// system, of the whole process so far) and then run Then from the event loop.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace bench {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
      std::printf("shown %ld %.3f\n", usage.ru_maxrss, ms(usage.ru_utime) + ms(usage.ru_stime));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, then_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> then_;
  bool seen_ = false;
};

}  // namespace bench
