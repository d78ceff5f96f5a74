#pragma once
// A program world for TQeltVar: private folders, an Option.ini naming an
// edition, GlobalVar with its edition object, and a clean command line.
#include "CatalogFixture.h"
#include "core/Startup.h"
#include "core/mdlGlobalVar.h"
#include "models/editions/TableEdition.h"
#include "models/mdlQeltVar.h"
#include "platform/Dialogs.h"

class QeltFixture : public CatalogFixture {
 protected:
  void SetUp() override { StartWith(QStringLiteral("Norvo_Norvo")); }
  void TearDown() override {
    FreeQeltVar();
    FreeGlobalVar();
    SetCommandLine({});
    CatalogFixture::TearDown();
  }
  // Makes GlobalVar with the edition of Code ("" for the plain edition object).
  void StartWith(const QString& code, const QStringList& args = {}) {
    LoadShippedCatalog();
    SetCommandLine(args);
    env_.WriteProgramFile(QStringLiteral("Option.ini"),
                          ("[Option]\nToolType=Norvo\nOemCo=" + code + "\n").toUtf8());
    InstallEditionFactory();
    CreateGlobalVar(false, false);
    GlobalVar->CreateOemEdition(GlobalVar->ToolType, GlobalVar->OemCo);
  }
  void Restart(const QString& code, const QStringList& args = {}) {
    FreeQeltVar();
    FreeGlobalVar();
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
