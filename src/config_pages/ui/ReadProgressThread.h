#pragma once
// The progress thread of the read-all: shows the reading panel centred in its
// parent, follows ReadProgressCount on the bar every 100 ms until the reading
// thread has finished, and hides the panel a second later. It touches the
// widgets only through the GUI thread.
#include <QPointer>
#include <QThread>

class QProgressBar;
class QWidget;

class ReadProgressThread : public QThread {
 public:
  void SetProgressBar(QProgressBar* bar) { bar_ = bar; }
  void SetPanel(QWidget* panel) { panel_ = panel; }

 protected:
  void run() override;

 private:
  QPointer<QProgressBar> bar_;
  QPointer<QWidget> panel_;
};
