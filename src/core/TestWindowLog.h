#pragma once
// The developer test window's log as the rest of the program sees it: code that
// reports to the window (the start-up identification, the screen-file
// transfer) calls TestMainLog and needs no window. The window, while it exists,
// installs itself as the sink; without one a line goes nowhere. Owned by the
// application context.
#include <QString>
#include <functional>
#include <mutex>

namespace core {

class TestWindowLog {
 public:
  using Sink = std::function<void(const QString& text)>;

  // An empty sink detaches the window.
  void SetSink(Sink sink);
  bool HasSink() const;
  // Hands the line to the sink, outside the lock.
  void Add(const QString& text) const;

 private:
  mutable std::mutex mutex_;
  Sink sink_;
};

// The line goes to the developer test window's log when that window exists.
void TestMainLog(const QString& text);

}  // namespace core
