#pragma once
// A private program folder with language files and a chosen system locale for
// each test; the language state is the test's own context.
#include <QString>
#include <gtest/gtest.h>

#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "platform/Dialogs.h"
#include "platform/SystemLanguage.h"
#include "support/TestEnv.h"

namespace langtest {

// "[LanguageCollect]" with the four deciding keys (empty ones are written empty).
inline QByteArray CollectSection(const char* list, const char* defaultId, const char* first = "",
                                 const char* setting = "") {
  return QByteArray("[LanguageCollect]\nList=") + list + "\nDefaultLanguageID=" + defaultId +
         "\nFirstLanguageID=" + first + "\nSettingLanagueId=" + setting + "\n";
}

class LanguageFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetSystemLocaleOverride(QStringLiteral("en_US")); }
  void TearDown() override { platform::SetSystemLocaleOverride({}); }

  void WriteProgramFile(const QString& name, const QByteArray& text) const { env_.WriteProgramFile(name, text); }
  void WriteMain(const QByteArray& text) const { WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), text); }
  // Debug mode as the start-up question decides it.
  void StartEnvironment(bool debug) {
    WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
    core::Context().Emplace<core::ProgramEnvironment>(true, debug);
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs dialogsScope_{dialogs_};
};

}  // namespace langtest
