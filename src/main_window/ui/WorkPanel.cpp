#include "main_window/ui/WorkPanel.h"

#include <QBoxLayout>

namespace mainwindow {

WorkPanel::WorkPanel(const QString& objectName, QWidget* parent) : QFrame(parent), content_(new QVBoxLayout(this)) {
  setObjectName(objectName);
  setFrameShape(QFrame::NoFrame);
  content_->setContentsMargins(4, 4, 4, 4);
}

void AddToHost(QWidget& host, QWidget* child) {
  if (host.layout() == nullptr) new QVBoxLayout(&host);
  child->setParent(&host);
  host.layout()->addWidget(child);
  child->show();
}

}  // namespace mainwindow
