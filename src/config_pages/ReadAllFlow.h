#pragma once
// Reading the printer's configuration into the pages: the read-all that runs
// on the reading thread (ReadAllThread) while ReadProgressThread shows the progress,
// and the Read button of a single page on the GUI thread. The page readers
// count their parameters and collect their failures through the values below.
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>

#include "config_pages/PageRegistry.h"
#include "config_pages/ParamAccess.h"  // ReadProgressCount: parameters handled so far

// The progress bar's maximum: 60 for the models of ReadProgress60Models, else 45.
extern std::atomic<int> ReadProgressMax;
// 0 while a read-all runs, -1 once the reading thread's work is done.
extern std::atomic<int> ReadFinished;
// One line per parameter that could not be read. Written only by the thread
// that reads, and read once it has finished.
extern QString ReadErrorText;

namespace config {

// A reader's two steps per parameter: count it, and note it when it failed
// (its label's caption, the "_Err_ReadData" text and CR LF).
void CountReadParam();
void AddReadError(const QString& labelCaption);

// 60 or 45 for the current model.
int ProgressMaxForModel();

// What the read flows ask of the window, each run on the GUI thread.
struct ReadFlowUi {
  std::function<void()> finished;              // read-all: hide the panel, enable Read and Set
  std::function<void(bool show)> showWaiting;  // single page: the waiting label
};

// The read-all (the reading thread's work): open, read every gated page,
// summarise the failures, close, and always end with finished() a second later.
void RunReadAll(const ReadFlowUi& ui);
// The Read button of one page, on the GUI thread.
void ReadOnePage(Page page, const ReadFlowUi& ui);
// Reads one page with its gate and shows its own failure.
void ReadPageParam(Page page);

}  // namespace config

// The reading thread of the read-all.
class ReadAllThread : public QThread {
 public:
  explicit ReadAllThread(config::ReadFlowUi ui) : ui_(std::move(ui)) {}

 protected:
  void run() override;

 private:
  config::ReadFlowUi ui_;
};
