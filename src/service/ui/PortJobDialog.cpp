#include "service/ui/PortJobDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>

namespace service::ui {

PortJobDialog::PortJobDialog(QWidget* parent) : QDialog(parent) {}

PortJobDialog::~PortJobDialog() { jobs_.WaitIdle(kJobEndWaitMs); }

bool PortJobDialog::RunJob(std::function<void()> work, std::function<void()> done) {
  if (Busy()) return false;
  LockButtons();
  const bool started = jobs_.Start(std::move(work), [this, done = std::move(done)] {
    UnlockButtons();
    if (done) done();
  });
  if (!started) UnlockButtons();
  return started;
}

void PortJobDialog::LockButtons() {
  locked_.clear();
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
    locked_.emplace_back(button, button->isEnabled());
    button->setEnabled(false);
  }
}

void PortJobDialog::UnlockButtons() {
  for (const auto& [button, enabled] : locked_)
    if (button) button->setEnabled(enabled);
  locked_.clear();
}

void PortJobDialog::closeEvent(QCloseEvent* event) {
  if (Busy()) event->ignore();
  else QDialog::closeEvent(event);
}

void PortJobDialog::reject() {
  if (!Busy()) QDialog::reject();
}

}  // namespace service::ui
