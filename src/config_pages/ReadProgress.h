#pragma once
// How far the reads of the configuration pages have come. A page reader
// reports into a ReadTally: one count per parameter slot and one line per
// parameter that failed. The program's ReadProgress, owned by the application
// context, holds the tally of the reads since the last read-all began (a
// page's own Read adds to it) and, for the read-all, the progress bar's
// maximum and whether the reading thread has finished. The flows and the
// progress thread are handed it when they start.
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace config {

// The reading thread counts while the progress thread and the window read the
// count, so it is atomic; the progress thread waits for the count to change.
// The failure lines are written only by the thread that reads and read once it
// has finished.
class ReadTally {
 public:
  void CountParam();
  // The label's caption and the failure text (the language's "_Err_ReadData")
  // kept apart (core::CaptionAndText), then CR LF.
  void AddError(const QString& labelCaption, const QString& failureText);

  int Count() const { return count_.load(); }
  const QString& ErrorText() const { return errorText_; }

  void RestartCount();
  void ClearErrors() { errorText_.clear(); }

  // Blocks until Done answers true; it is asked again at every change of the
  // count and at every NotifyChange.
  void WaitUntil(const std::function<bool()>& done) const;
  // Wakes WaitUntil after a change it must see (made before the call).
  void NotifyChange() const;

 private:
  std::atomic<int> count_{0};
  QString errorText_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
};

class ReadProgress {
 public:
  ReadTally& Tally() { return tally_; }
  const ReadTally& Tally() const { return tally_; }

  // The Read button: the bar's maximum for this read, the reading thread not
  // finished, nothing counted yet.
  void BeginReadAll(int maximum);
  // Set by the reading thread once all its reading is done.
  void FinishReadAll();
  bool ReadAllFinished() const { return finished_.load(); }
  // The maximum of the last read-all (45 before the first); GUI thread only.
  int Maximum() const { return maximum_; }

 private:
  ReadTally tally_;
  std::atomic<bool> finished_{true};
  int maximum_ = 45;
};

}  // namespace config
