#pragma once
// The window glue's one gathering of the control rules' input.
#include "main_window/ControlRules.h"

namespace mainwindow {

// The rules' input from the program's state: the selected model's profile, the
// session's protocol mode, the switches, the edition and the current language.
RuleInput ProgramRuleInput(bool languageReapply);

}  // namespace mainwindow
