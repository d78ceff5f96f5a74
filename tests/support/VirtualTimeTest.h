#pragma once
// A test on virtual time with private folders and dialogs answered by script,
// the base of the worlds that run the program against a simulated printer.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/DialogTexts.h"
#include "support/TestEnv.h"

namespace testenv {

class VirtualTimeTest : public ::testing::Test {
 protected:
  QStringList BoxTexts() const { return MessageTexts(dialogs); }

  TestEnv env;
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
};

}  // namespace testenv
