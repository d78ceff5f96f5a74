#pragma once
// The progress thread of the read-all: shows the reading panel centred in its
// parent, follows the count of the progress it was handed on the bar every
// 100 ms until the reading thread has finished, and hides the panel a second
// later. It touches the widgets only through the GUI thread.
#include <QPointer>
#include <QThread>

class QProgressBar;
class QWidget;

namespace config {
class ReadProgress;
}

namespace config::ui {

class ReadProgressThread : public QThread {
 public:
  // The progress must outlive the thread.
  explicit ReadProgressThread(const ReadProgress& progress) : progress_(progress) {}
  void SetProgressBar(QProgressBar* bar) { bar_ = bar; }
  void SetPanel(QWidget* panel) { panel_ = panel; }

 protected:
  void run() override;

 private:
  const ReadProgress& progress_;
  QPointer<QProgressBar> bar_;
  QPointer<QWidget> panel_;
};

}  // namespace config::ui
