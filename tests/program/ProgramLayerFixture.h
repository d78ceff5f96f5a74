#pragma once
// A program world for the program layer's objects: private folders, an
// Option.ini naming an edition, the program environment with the program's
// edition, and the command line. The layer's objects are made on demand.
#include "catalog/CatalogFixture.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "core/StartupHooks.h"
#include "program/MessageQueue.h"
#include "program/ProgramLayerObjects.h"
#include "program/ParamValueLists.h"
#include "program/SettingsStore.h"
#include "program/editions/ProgramEdition.h"
#include "platform/Dialogs.h"

class ProgramLayerFixture : public CatalogFixture {
 protected:
  void SetUp() override { StartWith(QStringLiteral("Norvo_Norvo")); }
  // Makes the environment with the edition of Code ("" for the plain edition object).
  void StartWith(const QString& code, const QStringList& args = {}) {
    LoadShippedCatalog();
    core::Switches().arguments = args;
    env_.WriteProgramFile(QStringLiteral("Option.ini"),
                          ("[Option]\nToolType=Norvo\nOemCo=" + code + "\n").toUtf8());
    program::InstallEditionFactory();
    const core::ProgramEnvironment& environment = core::Context().Emplace<core::ProgramEnvironment>(false, false);
    core::Context().Get<core::StartupHooks>().createEdition(environment.toolType, environment.oemCo);
  }
  // Shuts the layer down as the program does and starts again with Code.
  void Restart(const QString& code, const QStringList& args = {}) {
    program::FreeProgramLayerObjects();
    core::StartupHooks& hooks = core::Context().Get<core::StartupHooks>();
    hooks.freeEdition();
    core::Context().Free<core::ProgramEnvironment>();
    StartWith(code, args);
  }
  // The layer's objects, made first when they do not exist.
  template <typename T>
  static T& Made() {
    program::CreateProgramLayerObjects();
    return core::Context().Get<T>();
  }
  static program::SettingsStore& Settings() { return Made<program::SettingsStore>(); }
  static program::MessageQueue& Queue() { return Made<program::MessageQueue>(); }
  static catalog::SelectedModel& Selected() { return core::Context().Get<catalog::SelectedModel>(); }
  static program::Edition& ProgramEdition() { return core::Context().Get<program::Edition>(); }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs dialogScope_{dialogs_};
};
