#include "config_pages/ui/ReadProgressThread.h"

#include <QProgressBar>

#include "config_pages/ReadProgress.h"
#include "platform/Clock.h"
#include "platform/GuiThread.h"

namespace config::ui {
namespace {
constexpr int kTickMs = 100;
}  // namespace

void ReadProgressThread::run() {
  // The finished flag is taken before the count, so the last position shown is the final count.
  for (;;) {
    const bool done = progress_.ReadAllFinished();
    const int position = progress_.Tally().Count();
    platform::RunOnGuiThread([this, position] {
      if (bar_) bar_->setValue(position);
    });
    if (done) break;
    platform::Clock().Sleep(kTickMs);
  }
}

}  // namespace config::ui
