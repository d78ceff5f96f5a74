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

namespace config {

// The reading thread counts while the progress thread and the window read the
// count, so it is atomic. The failure lines are written only by the thread that
// reads and read once it has finished.
class ReadTally {
 public:
  void CountParam();
  // The label's caption and the failure text (the language's "_Err_ReadData")
  // kept apart (core::CaptionAndText), then CR LF.
  void AddError(const QString& labelCaption, const QString& failureText);

  int Count() const { return count_.load(); }
  const QString& ErrorText() const { return errorText_; }

  void RestartCount() { count_ = 0; }
  void ClearErrors() { errorText_.clear(); }

 private:
  std::atomic<int> count_{0};
  QString errorText_;
};

class ReadProgress {
 public:
  ReadTally& Tally() { return tally_; }
  const ReadTally& Tally() const { return tally_; }

  // The Read button: the bar's maximum for this read, the reading thread not
  // finished, nothing counted yet.
  void BeginReadAll(int maximum);
  // Set by the reading thread once all its reading is done.
  void FinishReadAll() { finished_ = true; }
  bool ReadAllFinished() const { return finished_.load(); }
  // The maximum of the last read-all (45 before the first); GUI thread only.
  int Maximum() const { return maximum_; }

 private:
  ReadTally tally_;
  std::atomic<bool> finished_{true};
  int maximum_ = 45;
};

}  // namespace config
