#pragma once
// The whole window's name-driven passes fail a test on a component name the
// window does not hold.
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include "core/AppContext.h"
#include "main_window/ui/UnknownComponents.h"

namespace testapp {

// Built with the fonts panel's memory choice, which comes with its own change.
inline const QSet<QString>& PendingComponents() {
  static const QSet<QString> pending = {QStringLiteral("lblFontID"), QStringLiteral("cmbFontID")};
  return pending;
}

// Every unknown name goes to Report (by default a test failure).
inline void FailOnUnknownComponents(std::function<void(const QString& name, const char* pass)> report = {}) {
  if (!report) {
    report = [](const QString& name, const char* pass) {
      ADD_FAILURE() << pass << ": no component named " << name.toStdString();
    };
  }
  core::Context().Get<mainwindow::UnknownComponentCheck>().onUnknown = [report](const QString& name, const char* pass) {
    if (!PendingComponents().contains(name)) report(name, pass);
  };
}

}  // namespace testapp
