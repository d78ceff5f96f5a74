#pragma once
// Holds back an object's deferred deletion while a handler of it runs the
// event loop. A window made with WA_DeleteOnClose deletes itself when it is
// closed; a close while one of its handlers processes events (the user's, or
// the application quitting) would delete it under the handler. Held, the
// deletion waits for the hold to end and then comes from the event loop, as
// it would have.
#include <QObject>

namespace mainwindow {

class DeletionHold : public QObject {
 public:
  explicit DeletionHold(QObject& held);
  ~DeletionHold() override;
  DeletionHold(const DeletionHold&) = delete;
  DeletionHold& operator=(const DeletionHold&) = delete;

  // Whether the held object was to be deleted while held: it goes once the hold ends.
  bool DeletionAsked() const { return asked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject& held_;
  bool asked_ = false;
};

}  // namespace mainwindow
