#include "core/ui/FocusMoves.h"

#include <QWidget>

namespace core {
namespace {

// Lives as the edit's child, so it goes with the edit.
class LeaveWatcher : public QObject {
 public:
  LeaveWatcher(QWidget* edit, std::function<void(Qt::FocusReason)> action) : QObject(edit), action_(std::move(action)) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && LeavesTheEdit(*event)) action_(static_cast<QFocusEvent*>(event)->reason());
    return false;
  }

 private:
  std::function<void(Qt::FocusReason)> action_;
};

}  // namespace

void OnLeavingTheEdit(QWidget* edit, std::function<void(Qt::FocusReason)> action) {
  new LeaveWatcher(edit, std::move(action));
}

}  // namespace core
