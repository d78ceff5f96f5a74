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

// A focus change of Type that the user made by moving: a popup opening or
// closing (the edit's own menu, a combo's list) or another window taking or
// giving back the focus (a box, another program) is none.
inline bool MovedByTheUser(const QEvent& event, QEvent::Type type) {
  if (event.type() != type) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// A focus loss that leaves the edit: after a popup or another window took the
// focus the user is still at the edit, about to paste or to come back.
inline bool LeavesTheEdit(const QEvent& event) { return MovedByTheUser(event, QEvent::FocusOut); }

// A focus gain that enters the control: the focus coming back to it when a
// box or its own popup list closes is none, since the user never left it.
inline bool EntersTheControl(const QEvent& event) { return MovedByTheUser(event, QEvent::FocusIn); }

// Runs Action with the focus loss's reason each time the user leaves Edit (as
// LeavesTheEdit judges), whether or not it was typed in:
// QLineEdit::editingFinished comes only after a change, so an edit passed
// through untouched would go unchecked.
void OnLeavingTheEdit(QWidget* edit, std::function<void(Qt::FocusReason)> action);

}  // namespace core
