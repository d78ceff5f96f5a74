#pragma once
// What the window's name-driven passes (the control plan, the caption table)
// do with a component name the window does not hold. The program passes it
// over: a run may lack a part. A test that builds the whole window installs a
// handler that fails, so a name with no component cannot slip through.
#include <QString>
#include <functional>

namespace mainwindow {

// Held by the application context; without one (or without a handler) an
// unknown name is passed over.
struct UnknownComponentCheck {
  // Name: the component asked for; Pass: "control plan" or "captions".
  std::function<void(const QString& name, const char* pass)> onUnknown;
};

void ReportUnknownComponent(const QString& name, const char* pass);

}  // namespace mainwindow
