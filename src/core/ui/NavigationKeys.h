#pragma once
// Keys that move the focus or close a dialog. They carry a text ("\t",
// "\x1b"), so a filter that judges typed characters must let them pass or the
// keyboard cannot leave the edit.
#include <QKeyEvent>

namespace core {

inline bool IsNavigationKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape;
}

}  // namespace core
