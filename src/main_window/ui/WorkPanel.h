#pragma once
// A work panel of the main window: a frame the navigation brings forward.
// Panels whose content later subsystems build are plain work panels; their
// content plugs in through WindowParts.h.
#include <QFrame>

class QVBoxLayout;

namespace mainwindow {

class WorkPanel : public QFrame {
  Q_OBJECT
 public:
  WorkPanel(const QString& objectName, QWidget* parent);
  QVBoxLayout* Content() const { return content_; }

 private:
  QVBoxLayout* content_;
};

// Puts Child under Host, into Host's layout (a box layout is made when Host has none).
void AddToHost(QWidget& host, QWidget* child);

}  // namespace mainwindow
