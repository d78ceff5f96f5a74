#pragma once
// The progress thread of the read-all: shows the count of the progress it was
// handed on the bar at each change until the reading thread has finished.
// The reading panel around the bar belongs to the configuration area, which
// shows it when the read starts; the flow hides it when the reading is over.
// The thread touches the bar only through the GUI thread.
#include <QPointer>
#include <QThread>

class QProgressBar;

namespace config {
class ReadProgress;
}

namespace config::ui {

class ReadProgressThread : public QThread {
 public:
  // The progress must outlive the thread.
  explicit ReadProgressThread(const ReadProgress& progress) : progress_(progress) {}
  void SetProgressBar(QProgressBar* bar) { bar_ = bar; }

 protected:
  void run() override;

 private:
  const ReadProgress& progress_;
  QPointer<QProgressBar> bar_;
};

}  // namespace config::ui
