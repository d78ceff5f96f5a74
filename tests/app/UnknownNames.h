#pragma once
// The whole window's name-driven passes fail a test on a component name the
// window does not hold.
#include <QString>
#include <gtest/gtest.h>

#include "core/AppContext.h"
#include "main_window/ui/UnknownComponents.h"

namespace testapp {

// Every unknown name goes to Report (by default a test failure).
inline void FailOnUnknownComponents(std::function<void(const QString& name, const char* pass)> report = {}) {
  if (!report) {
    report = [](const QString& name, const char* pass) {
      ADD_FAILURE() << pass << ": no component named " << name.toStdString();
    };
  }
  core::Context().Get<mainwindow::UnknownComponentCheck>().onUnknown = [report](const QString& name, const char* pass) {
    report(name, pass);
  };
}

}  // namespace testapp
