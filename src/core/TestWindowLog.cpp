/*
 * Passes log lines to a replaceable sink that a mutex guards.
 */
#include "core/TestWindowLog.h"

#include "core/AppContext.h"

namespace core {

void TestWindowLog::SetSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

bool TestWindowLog::HasSink() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(sink_);
}

void TestWindowLog::Add(const QString& text) const {
  Sink sink;
  {
    // Copying the sink lets it run unlocked, so it may itself call Add or SetSink without a
    // deadlock.
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink(text);
}

void TestMainLog(const QString& text) {
  if (const TestWindowLog* log = Context().Find<TestWindowLog>()) log->Add(text);
}

}  // namespace core
