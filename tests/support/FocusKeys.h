#pragma once
// Presses Tab in Edit of the shown Window; true when the focus went on to
// another control (a key filter that swallows Tab keeps it in the edit).
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace testenv {

inline bool TabLeaves(QWidget& window, QWidget& edit) {
  window.show();
  window.activateWindow();
  edit.setFocus();
  QCoreApplication::processEvents();
  if (window.focusWidget() != &edit) return false;
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  QCoreApplication::sendEvent(&edit, &tab);
  return window.focusWidget() != &edit;
}

}  // namespace testenv
