#pragma once
// What the layers above the core contribute to start-up and shut-down, held by
// the context and installed by the program's set-up (the app layer) or a test.
// Every hook may be empty. The message-loop hook returns the loop's exit code.
#include <QString>
#include <functional>
#include <memory>

#include "core/Prompts.h"

namespace core {

struct StartupHooks {
  // Makes the edition object from the Option.ini codes, once (the program layer).
  std::function<void(const QString& toolType, const QString& oemCo)> createEdition;
  std::function<void()> freeEdition;
  // Makes and frees the program layer's objects (settings store, device object, ...).
  std::function<void()> createModelObjects;
  std::function<void()> freeModelObjects;
  std::function<void()> freeDeveloperWindows;
  std::function<void()> createMainWindow;
  std::function<void()> createPortDialogs;
  std::function<int()> runMessageLoop;
  // The debug-mode test-configuration dialog: fills tool type and edition code,
  // either possibly empty (the core's widget library).
  std::function<void(QString& toolType, QString& oemCo)> testConfigDialog;
  // What start-up tells and asks through (the core's widget library: the
  // boxes); none: nothing is told and every question is answered No.
  std::shared_ptr<Prompts> prompts;
  // Receives the name of each step as it runs (tests record the order).
  std::function<void(const QString& step)> trace;
};

}  // namespace core
