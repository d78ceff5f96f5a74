#pragma once
// What the service dialogs' tests share: a dialog's child by name, typing into
// an edit and leaving it, and waiting for a dialog's job with events served.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "service/ui/PortJobDialog.h"

namespace servicetest {

template <typename T>
T* Child(const QWidget& parent, const QString& name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name.toStdString();
  return child;
}

// Each character as a key press, as the keyboard would send it.
inline void Type(QLineEdit* edit, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(edit, &press);
  }
}

inline void Leave(QLineEdit* edit) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(edit, &out);
}

inline bool FinishJob(service::ui::PortJobDialog& dialog) { return dialog.Jobs().WaitIdle(10000); }

}  // namespace servicetest
