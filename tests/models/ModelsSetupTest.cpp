// The models layer plugged into the program's start-up and shut-down.
#include "CatalogFixture.h"
#include "core/Startup.h"
#include "core/mdlConstLangVar.h"
#include "core/mdlGlobalVar.h"
#include "catalog/FeatureFlags.h"
#include "models/ModelsSetup.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"
#include "platform/Dialogs.h"

namespace {

using namespace catalog;

// Runs ProgramMain with only the models layer registered: the hooks already in place are saved and
// emptied first, and each test puts its checks into the message loop hook.
class ModelsSetupTest : public CatalogFixture {
 protected:
  void SetUp() override {
    LoadShippedCatalog();
    saved_ = GlobalStartupHooks();
    GlobalStartupHooks() = StartupHooks{};
    RegisterModelsLayer();
  }
  void TearDown() override {
    GlobalStartupHooks() = saved_;
    // These are static members that outlive the test, so they are cleared for whatever test runs
    // next.
    TGlobalVar::EditionFactory = nullptr;
    TGlobalVar::EditionDeleter = nullptr;
    CatalogFixture::TearDown();
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
  StartupHooks saved_;
};

TEST_F(ModelsSetupTest, StartUpMakesTheEditionAndTheSettingsObject) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Quorra\n");
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"),
                        "[LanguageCollect]\nList=2052,1033\nDefaultLanguageID=1033\n"
                        "[Global]\nLang_Word_EN=English\nLang_Word_PT=Portugues\n");
  QString edition, langNames, sysPm;
  bool qeltMade = false;
  // The objects exist only while the loop runs. The values are therefore copied out here, before
  // FreeGlobalObjects, and compared after ProgramMain returns.
  GlobalStartupHooks().runMessageLoop = [&] {
    edition = GlobalVar->OemEdition->OemCo;
    langNames = GlobalVar->OemEdition->LangNames;
    qeltMade = QeltVar != nullptr;
    sysPm = QeltVar->SysPmFile;
    // Set to a real name so that the empty name expected after shut-down proves a change.
    SetFtnCurPrinterName(QStringLiteral("Desk 4"));
    FreeGlobalObjects();
    return 0;
  };
  ProgramMain({});
  EXPECT_EQ(edition, QStringLiteral("Norvo_Quorra"));
  // The names come in the order of List: 2052 gives Portugues, then 1033 gives English.
  EXPECT_EQ(langNames, QStringLiteral("Portugues,English"));  // the display names of the language file
  EXPECT_TRUE(qeltMade);
  EXPECT_TRUE(sysPm.endsWith(QLatin1String("Config/OcUserData/PrtConfig_SysPm.ini")));
  EXPECT_EQ(QeltVar, nullptr);
  EXPECT_EQ(GlobalVar, nullptr);
  EXPECT_EQ(FtnCurPrinterName(), QString()) << "emptied at shut-down";
}

TEST_F(ModelsSetupTest, UnknownEditionCodeGivesThePlainObject) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Pexlorr\n");
  bool plain = false;
  GlobalStartupHooks().runMessageLoop = [&] {
    // A dynamic_cast of a null pointer is null too, so the second test is needed to tell a plain
    // edition from none.
    plain = dynamic_cast<TableEdition*>(GlobalVar->OemEdition) == nullptr && GlobalVar->OemEdition != nullptr;
    FreeGlobalObjects();
    return 0;
  };
  ProgramMain({});
  EXPECT_TRUE(plain);
}

}  // namespace
