// The models layer plugged into the program's start-up and shut-down.
#include "CatalogFixture.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/Startup.h"
#include "core/StartupHooks.h"
#include "models/FeatureFlags.h"
#include "models/ModelsSetup.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"
#include "platform/Dialogs.h"

namespace {

class ModelsSetupTest : public CatalogFixture {
 protected:
  void SetUp() override {
    LoadShippedCatalog();
    RegisterModelsLayer();
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
};

TEST_F(ModelsSetupTest, StartUpMakesTheEditionAndTheSettingsObject) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Quorra\n");
  env_.WriteProgramFile(QStringLiteral("UtilityLanguage.ini"),
                        "[LanguageCollect]\nList=2052,1033\nDefaultLanguageID=1033\n"
                        "[Global]\nLang_Word_EN=English\nLang_Word_PT=Portugues\n");
  QString edition, langNames, sysPm;
  bool qeltMade = false;
  core::Context().Get<core::StartupHooks>().runMessageLoop = [&] {
    edition = core::Context().Get<Edition>().OemCo;
    langNames = core::Context().Get<Edition>().LangNames;
    qeltMade = QeltVar != nullptr;
    sysPm = QeltVar->SysPmFile;
    SetFtnCurPrinterName(QStringLiteral("Desk 4"));
    core::FreeGlobalObjects();
    return 0;
  };
  core::ProgramMain({});
  EXPECT_EQ(edition, QStringLiteral("Norvo_Quorra"));
  EXPECT_EQ(langNames, QStringLiteral("Portugues,English"));  // the display names of the language file
  EXPECT_TRUE(qeltMade);
  EXPECT_TRUE(sysPm.endsWith(QLatin1String("Config/OcUserData/PrtConfig_SysPm.ini")));
  EXPECT_EQ(QeltVar, nullptr);
  EXPECT_EQ(core::Context().Find<core::ProgramEnvironment>(), nullptr);
  EXPECT_EQ(core::Context().Find<Edition>(), nullptr);
  EXPECT_EQ(FtnCurPrinterName(), QString()) << "emptied at shut-down";
}

TEST_F(ModelsSetupTest, UnknownEditionCodeGivesThePlainObject) {
  env_.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Pexlorr\n");
  bool plain = false;
  core::Context().Get<core::StartupHooks>().runMessageLoop = [&] {
    const Edition* edition = core::Context().Find<Edition>();
    plain = dynamic_cast<const TableEdition*>(edition) == nullptr && edition != nullptr;
    core::FreeGlobalObjects();
    return 0;
  };
  core::ProgramMain({});
  EXPECT_TRUE(plain);
}

}  // namespace
