/*
 * Keeps the parameter count, failure lines and finished flag of a read, and wakes waiting threads
 * whenever the count or the flag changes.
 */
#include "config_pages/ReadProgress.h"

#include "core/LanguageTexts.h"

namespace config {

void ReadTally::CountParam() {
  ++count_;
  NotifyChange();
}

void ReadTally::RestartCount() {
  count_ = 0;
  NotifyChange();
}

void ReadTally::WaitUntil(const std::function<bool()>& done) const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, done);
}

void ReadTally::NotifyChange() const {
  // Taken once after the change, so a waiter either saw it or already waits.
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

void ReadTally::AddError(const QString& labelCaption, const QString& failureText) {
  errorText_ += core::CaptionAndText(labelCaption, failureText) + QStringLiteral("\r\n");
}

void ReadProgress::FinishReadAll() {
  finished_ = true;
  tally_.NotifyChange();
}

void ReadProgress::BeginReadAll(int maximum) {
  // Cleared before RestartCount notifies, or a waiter could wake and still see the previous run as
  // finished.
  finished_ = false;
  maximum_ = maximum;
  tally_.RestartCount();
}

}  // namespace config
