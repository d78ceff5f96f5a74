#include "config_pages/ui/ReadProgressThread.h"

#include <QProgressBar>
#include <QWidget>

#include "config_pages/ReadProgress.h"
#include "platform/Clock.h"
#include "platform/GuiThread.h"

namespace config::ui {
namespace {
constexpr int kTickMs = 100;
constexpr int kLingerMs = 1000;
constexpr int kAboveMiddle = 50;
}  // namespace

void ReadProgressThread::run() {
  platform::RunOnGuiThread([this] {
    if (!panel_) return;
    panel_->setVisible(true);
    if (const QWidget* parent = panel_->parentWidget()) {
      panel_->move((parent->width() - panel_->width()) / 2,
                   (parent->height() - panel_->height()) / 2 - kAboveMiddle);
    }
    panel_->raise();
  });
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
  platform::Clock().Sleep(kLingerMs);
  platform::RunOnGuiThread([this] {
    if (panel_) panel_->setVisible(false);
  });
}

}  // namespace config::ui
