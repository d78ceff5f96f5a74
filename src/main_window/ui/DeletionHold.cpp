#include "main_window/ui/DeletionHold.h"

#include <QCoreApplication>
#include <QEvent>

namespace mainwindow {

DeletionHold::DeletionHold(QObject& held) : held_(held) { held_.installEventFilter(this); }

DeletionHold::~DeletionHold() {
  held_.removeEventFilter(this);
  // A new request, not deleteLater(): the object already had its one.
  if (asked_) QCoreApplication::postEvent(&held_, new QDeferredDeleteEvent);
}

bool DeletionHold::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &held_ || event->type() != QEvent::DeferredDelete) return false;
  asked_ = true;
  return true;
}

}  // namespace mainwindow
