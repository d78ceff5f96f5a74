#pragma once
// How the user enters a control and moves on from an edit, for the filters
// that judge an edit's keys, check its value when it is left or act when a
// control is entered.
#include <QFocusEvent>
#include <QKeyEvent>
#include <functional>

class QWidget;

namespace core {

// Keys that move the focus or close a dialog. They carry a text ("\t",
// "\x1b"), so a filter that judges typed characters must let them pass or the
// keyboard cannot leave the edit.
inline bool IsNavigationKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape;
}

// A focus loss that leaves the edit. Its own context menu opening, or another
// window taking the focus (a box, another program), does not: the user is
// still at the edit, about to paste or to come back.
inline bool LeavesTheEdit(const QEvent& event) {
  if (event.type() != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// A focus gain that enters the control. The focus coming back to it when a
// box or another window closes, or when its own popup list closes, does not:
// the user never left it.
inline bool EntersTheControl(const QEvent& event) {
  if (event.type() != QEvent::FocusIn) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Runs Action with the focus loss's reason each time the user leaves Edit (as
// LeavesTheEdit judges), whether or not it was typed in:
// QLineEdit::editingFinished comes only after a change, so an edit passed
// through untouched would go unchecked.
void OnLeavingTheEdit(QWidget* edit, std::function<void(Qt::FocusReason)> action);

}  // namespace core
