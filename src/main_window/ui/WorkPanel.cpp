#include "main_window/ui/WorkPanel.h"

#include <QBoxLayout>

TWorkPanel::TWorkPanel(const QString& objectName, QWidget* parent) : QFrame(parent), content_(new QVBoxLayout(this)) {
  setObjectName(objectName);
  setFrameShape(QFrame::NoFrame);
  content_->setContentsMargins(4, 4, 4, 4);
}

void AddToHost(QWidget& host, QWidget* child) {
  auto* box = qobject_cast<QBoxLayout*>(host.layout());
  if (box == nullptr && host.layout() == nullptr) box = new QVBoxLayout(&host);
  child->setParent(&host);
  if (box != nullptr) box->addWidget(child);
  else host.layout()->addWidget(child);
  child->show();
}
