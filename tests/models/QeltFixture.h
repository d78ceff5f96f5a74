#pragma once
// A program world for TQeltVar: private folders, an Option.ini naming an
// edition, the program environment with its edition object, and the command line.
#include "CatalogFixture.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "core/StartupHooks.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"
#include "platform/Dialogs.h"

class QeltFixture : public CatalogFixture {
 protected:
  void SetUp() override { StartWith(QStringLiteral("Norvo_Norvo")); }
  void TearDown() override {
    FreeQeltVar();
    CatalogFixture::TearDown();
  }
  // Makes the environment with the edition of Code ("" for the plain edition object).
  void StartWith(const QString& code, const QStringList& args = {}) {
    LoadShippedCatalog();
    core::Switches().arguments = args;
    env_.WriteProgramFile(QStringLiteral("Option.ini"),
                          ("[Option]\nToolType=Norvo\nOemCo=" + code + "\n").toUtf8());
    InstallEditionFactory();
    const core::ProgramEnvironment& environment = core::Context().Emplace<core::ProgramEnvironment>(false, false);
    core::Context().Get<core::StartupHooks>().createEdition(environment.toolType, environment.oemCo);
  }
  void Restart(const QString& code, const QStringList& args = {}) {
    FreeQeltVar();
    core::Context().Free<Edition>();
    core::Context().Free<core::ProgramEnvironment>();
    StartWith(code, args);
  }
  TQeltVar& Qelt() {
    CreateQeltVar();
    return *QeltVar;
  }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs dialogScope_{dialogs_};
};
