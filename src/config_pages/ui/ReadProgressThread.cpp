#include "config_pages/ui/ReadProgressThread.h"

#include <QProgressBar>

#include "config_pages/ReadProgress.h"
#include "platform/GuiThread.h"

namespace config::ui {

void ReadProgressThread::run() {
  // The finished flag is taken before the count, so the last position shown is the final count.
  for (;;) {
    const bool done = progress_.ReadAllFinished();
    const int position = progress_.Tally().Count();
    platform::RunOnGuiThread([this, position] {
      if (bar_) bar_->setValue(position);
    });
    if (done) break;
    // An event, not a pause: the bar follows each count at once, and the
    // thread moves no clock that the reading thread measures its waits by.
    progress_.Tally().WaitUntil(
        [this, position] { return progress_.ReadAllFinished() || progress_.Tally().Count() != position; });
  }
}

}  // namespace config::ui
