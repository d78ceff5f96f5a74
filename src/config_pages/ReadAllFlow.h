#pragma once
// Reading the printer's configuration into the pages: the read-all that runs
// on the reading thread (ReadAllThread) while ReadProgressThread follows the
// progress on the bar, and the Read button of a single page on the GUI thread.
// Each is handed the progress it reports into and the pages it reads; the page
// readers count their parameters and note their failures in its tally.
#include <QString>
#include <QThread>
#include <functional>

#include "config_pages/PageRegistry.h"
#include "config_pages/ReadProgress.h"

namespace config {

// An error box with Text, told in debug mode only (page readers' own notices).
void ShowDebugMessage(const QString& text, const PageEnv& facts);

// 60 for the models whose read-all counts so, else 45.
int ProgressMaxFor(const catalog::PageFacts& model);

// What the read flows ask of the window, each run on the GUI thread.
struct ReadFlowUi {
  std::function<void()> readingDone;           // read-all: the reading is over, hide its panel
  std::function<void()> finished;              // read-all: enable Read and Set
  std::function<void(bool show)> showWaiting;  // single page: the waiting label
};

// The read-all (the reading thread's work): open, read every gated page,
// readingDone(), summarise the failures, close, mark the progress finished,
// and always end with finished() a second later. Every box of the flow comes
// after readingDone().
void RunReadAll(ReadProgress& progress, const ReadFlowUi& ui, const PageFlow& flow);
// The Read button of one page, on the GUI thread; its parameters add to the tally.
void ReadOnePage(Page page, ReadTally& tally, const ReadFlowUi& ui, const PageFlow& flow);
// Reads one page with its gate and shows its own failure.
void ReadPageParam(Page page, ReadTally& tally, const PageFlow& flow);

// The reading thread of the read-all. The progress must outlive it. Its
// requestInterruption() stops it: the pages' reads answer nothing from then on,
// no further page is read and no box is shown; the port is still closed.
class ReadAllThread : public QThread {
 public:
  ReadAllThread(ReadProgress& progress, ReadFlowUi ui, PageFlow flow)
      : progress_(progress), ui_(std::move(ui)), flow_(std::move(flow)) {}

 protected:
  void run() override;

 private:
  ReadProgress& progress_;
  ReadFlowUi ui_;
  PageFlow flow_;
};

}  // namespace config
