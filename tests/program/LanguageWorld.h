#pragma once
// One test's world for the command language and the service tools: private
// folders with the shipped language files and catalogue, virtual time,
// scripted dialogs, the program layer's objects, and the simulated printer of
// a model behind the device library on the current port; the printer layer's
// reports are error boxes, as in the program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/ui/MessageBoxes.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/Startup.h"
#include "program/CommandLanguage.h"
#include "program/ProgramLayerObjects.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SystemLanguage.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "support/DialogTexts.h"
#include "support/FrameText.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/VirtualTimeTest.h"

class LanguageWorld : public testenv::VirtualTimeTest {
 protected:
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    factory_.reset();
    platform::SetSystemLocaleOverride({});
    catalog::LoadModelCatalog({});
  }

  // The model's simulated printer on the current port, the model selected in
  // ProtocolMode; Shape changes the printer's personality first.
  void Start(const QString& model, int protocolMode, const QStringList& args = {},
             const std::function<void(sim::Personality&)>& shape = {}) {
    Prepare(model, protocolMode, args);
    sim::Personality personality = testenv::ModelPersonality(model);
    if (shape) shape(personality);
    sim = std::make_unique<testenv::SimDevice>(personality);
    factory_.emplace(sim->Factory());
  }

  // The program's side only: language, catalogue, the layer's objects, the
  // device handle and the model selected; the port reaches whatever the
  // caller sets up.
  void Prepare(const QString& model, int protocolMode, const QStringList& args = {}) {
    env.CopyShippedFiles({"UtilityLanguage.ini", "UtilityLanguage_1033.ini", "ModelCatalog.ini"});
    catalog::LoadModelCatalog(env.ProgramDir() + QStringLiteral("ModelCatalog.ini"));
    core::Switches().arguments = args;
    core::Language().langFileName = QStringLiteral("UtilityLanguage.ini");
    platform::SetSystemLocaleOverride(QStringLiteral("en_US"));
    core::Language().langId = core::Context().Emplace<core::SharedTexts>().currentLcid;
    core::LoadCommonMessageTexts();
    core::Switches().paramZone = 1;
    core::ParseStartupSwitches();
    program::CreateProgramLayerObjects();
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    printer::CurrentSession().SetErrorSink(platform::ShowError);
    core::Context().Get<catalog::SelectedModel>().Select(model, model);
    printer::CurrentSession().SetProtocolMode(protocolMode);
  }

  QStringList TakeFrames() { return testenv::TakeFrameTexts(sim->Log()); }
  static program::CommandLanguage& Language() { return core::Context().Get<program::CommandLanguage>(); }
  static QString Text(const char* key) { return core::LangCurrentText(key); }

  QStringList ErrorBoxes() const { return testenv::MessageTexts(dialogs, platform::MsgIcon::Error); }
  QStringList FormTexts() const {
    QStringList texts;
    for (const platform::MessageFormRequest& f : dialogs.Forms()) texts << f.text;
    return texts;
  }

  std::unique_ptr<testenv::SimDevice> sim;

 private:
  std::optional<platform::device::ScopedTransportFactory> factory_;
};
