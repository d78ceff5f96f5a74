#pragma once
// A private program folder with language files, a chosen system locale and a
// clean set of language globals for each test.
#include <QString>
#include <gtest/gtest.h>

#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlGlobal.h"
#include "core/mdlGlobalVar.h"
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
  void SetUp() override {
    SetCommandLine({});
    platform::SetSystemLocaleOverride(QStringLiteral("en_US"));
    CurrentLangId.clear();
    AppFilesDir.clear();
    LangFileName = QStringLiteral("UtilityLanguage.ini");
  }
  void TearDown() override {
    FreeConstLangV();
    FreeGlobalVar();
    SetCommandLine({});
    platform::SetSystemLocaleOverride({});
    CurrentLangId.clear();
    AppFilesDir.clear();
  }

  void WriteProgramFile(const QString& name, const QByteArray& text) const { env_.WriteProgramFile(name, text); }
  void WriteMain(const QByteArray& text) const { WriteProgramFile(QStringLiteral("UtilityLanguage.ini"), text); }
  // Debug mode as the start-up question decides it.
  void StartGlobalVar(bool debug) {
    WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
    CreateGlobalVar(true, debug);
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs dialogsScope_{dialogs_};
};

}  // namespace langtest
