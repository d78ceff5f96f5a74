// The program layer plugged into the program's start-up and shut-down.
#include "catalog/CatalogFixture.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"
#include "program/ProgramLayerSetup.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "platform/Dialogs.h"

namespace {

using namespace catalog;

// Runs ProgramMain as a whole with the layer registered. The runMessageLoop hook takes the place
// of the event loop and is where the tests look at the live objects; it copies what it finds into
// locals, then frees the global objects and returns 0. The expectations run after ProgramMain has
// come back, on those copies and on what is left in the context.
class ProgramLayerSetupTest : public CatalogFixture {
 protected:
  void SetUp() override {
    LoadShippedCatalog();
    program::RegisterProgramLayer();
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  // Declared after dialogs_, which it refers to: members are destroyed in reverse order, so the
  // scope ends first.
  platform::ScopedDialogs scope_{dialogs_};
};

TEST_F(ProgramLayerSetupTest, StartUpMakesTheEditionAndTheSettingsStore) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Quorra\n");
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"),
                        "[LanguageCollect]\nList=2052,1033\nDefaultLanguageID=1033\n"
                        "[Global]\nLang_Word_EN=English\nLang_Word_PT=Portugues\n");
  QString edition, langNames, sysPm;
  bool settingsMade = false;
  core::AppContext& context = core::Context();
  context.Get<core::StartupHooks>().runMessageLoop = [&] {
    edition = context.Get<program::Edition>().OemCo;
    langNames = context.Get<program::Edition>().LangNames;
    settingsMade = context.Find<program::SettingsStore>() != nullptr;
    sysPm = context.Get<program::SettingsStore>().SysPmFile;
    // Gives shut-down a model to forget; without it the last check would pass on a name that was
    // empty all along.
    context.Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("Desk 4"));
    core::FreeGlobalObjects();
    return 0;
  };
  core::ProgramMain({});
  EXPECT_EQ(edition, QStringLiteral("Norvo_Quorra"));
  // The file has the English caption first, yet Portugues leads the result, so the order of the
  // caption keys does not decide.
  EXPECT_EQ(langNames, QStringLiteral("Portugues,English"));  // the display names of the language file
  EXPECT_TRUE(settingsMade);
  EXPECT_TRUE(sysPm.endsWith(QLatin1String("Config/OcUserData/PrtConfig_SysPm.ini")));
  EXPECT_EQ(context.Find<program::SettingsStore>(), nullptr);
  EXPECT_EQ(context.Find<program::Edition>(), nullptr);
  EXPECT_EQ(context.Find<core::ProgramEnvironment>(), nullptr);
  // Either outcome is accepted: no object, or one without a name.
  const catalog::SelectedModel* selected = context.Find<catalog::SelectedModel>();
  EXPECT_TRUE(selected == nullptr || selected->GetPrtName().isEmpty()) << "emptied at shut-down";
}

TEST_F(ProgramLayerSetupTest, UnknownEditionCodeGivesThePlainObject) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Pexlorr\n");
  // Stays false if the hook does not run, so the test cannot pass without a start-up.
  bool plain = false;
  core::Context().Get<core::StartupHooks>().runMessageLoop = [&] {
    const program::Edition* edition = core::Context().Find<program::Edition>();
    plain = edition != nullptr && edition->Row() == nullptr;
    core::FreeGlobalObjects();
    return 0;
  };
  core::ProgramMain({});
  EXPECT_TRUE(plain);
}

}  // namespace
