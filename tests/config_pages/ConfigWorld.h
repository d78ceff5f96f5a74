#pragma once
// One test's world for the configuration pages: private folders with the
// shipped language files and catalogue, virtual time, scripted dialogs, the
// program layer's objects, and the simulated printer of a model behind the
// device library, on the current port "USB".
#include <gtest/gtest.h>

#include <QFile>
#include <memory>
#include <optional>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/LangTexts.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PageEnv.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/PrinterResolution.h"
#include "config_pages/ReadAllFlow.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "core/DebugMarkers.h"
#include "core/Startup.h"
#include "program/ProgramLayerObjects.h"
#include "program/editions/Edition.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SystemLanguage.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "support/QtPrinters.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/VirtualTimeTest.h"

class ConfigWorld : public testenv::VirtualTimeTest {
 protected:
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    factory_.reset();
    platform::SetSystemLocaleOverride({});
    catalog::LoadModelCatalog({});
  }

  // The model's simulated printer on the current port, the model applied.
  void Start(const QString& model, const QStringList& args = {}) {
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
    sim = std::make_unique<testenv::SimDevice>(testenv::ModelPersonality(model));
    factory_.emplace(sim->Factory());
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    SelectModel(model);
  }

  // What the model apply does for the protocol: mode 1 for the key-only and
  // version-probe models, else 2.
  void SelectModel(const QString& model) {
    catalog::SelectedModel& selected = core::Context().Get<catalog::SelectedModel>();
    selected.Select(model, model);
    const catalog::ProtocolFacts& protocol = selected.Profile()->Protocol();
    printer::CurrentSession().SetProtocolMode(protocol.binaryProtocol || protocol.versionDecidesProtocol ? 1 : 2);
  }

  static printer::PrinterDevice& Device() { return core::Context().Get<printer::PrinterDevice>(); }
  static config::PrinterResolution KnownResolution() { return core::Context().Get<config::KnownResolution>().Get(); }

  // The selected model's profile and the facts the pages are handed, as the window takes them.
  static catalog::ProfilePtr Profile() { return catalog::SelectedProfile(); }
  static config::PageEnv Facts() {
    core::AppContext& context = core::Context();
    return config::MakePageEnv({.selected = context.Get<catalog::SelectedModel>(),
                                .session = printer::CurrentSession(),
                                .switches = core::Switches(),
                                .debugMode = core::IsDebugMode(),
                                .resolution = context.Get<config::KnownResolution>(),
                                .unit = context.Get<config::LengthUnit>(),
                                .language = core::Language(),
                                .edition = context.Find<program::Edition>(),
                                .device = context.Find<printer::PrinterDevice>(),
                                .hooks = context.Get<config::ConfigHooks>(),
                                .prompts = std::make_shared<core::DialogPrompts>(config::NoticeKeyText)});
  }

  // The frames the printer received since the last call (the log starts afresh).
  QList<sim::SimFrame> TakeFrames() {
    QList<sim::SimFrame> frames = sim->Log().Frames();
    sim->Log().Clear();
    return frames;
  }

  std::unique_ptr<testenv::SimDevice> sim;

 private:
  std::optional<platform::device::ScopedTransportFactory> factory_;
};

// A frame as a short text: "getval speed", "setval speed 5", "getkey 0x00CA/2",
// "setkey 0x00CA/2=0500 z1", "do reset_printer".
inline QString Describe(const sim::SimFrame& f) {
  using sim::FrameKind;
  const QString key =
      QStringLiteral("0x%1/%2").arg(f.key, 4, 16, QLatin1Char('0')).arg(f.size).toUpper().replace(u'X', u'x');
  switch (f.kind) {
    case FrameKind::KeyGet: return QStringLiteral("getkey ") + key;
    case FrameKind::KeySet:
      return QStringLiteral("setkey %1=%2 z%3").arg(key, QString::fromLatin1(f.value.toHex().toUpper())).arg(f.zone);
    case FrameKind::TextCommand: {
      QStringList words{QString::fromLatin1(f.verb)};
      for (const QByteArray& w : f.words) words << QString::fromLatin1(w);
      return words.join(u' ');
    }
    case FrameKind::RawLine: return QStringLiteral("raw ") + QString::fromLatin1(f.bytes);
    case FrameKind::Transfer: return QStringLiteral("transfer %1 bytes").arg(f.Length());
    case FrameKind::Station:
      return QStringLiteral("mes %1 %2").arg(f.key).arg(QString::fromLatin1(f.value.toHex(' ').toUpper())).trimmed();
  }
  return {};
}

inline QStringList Describe(const QList<sim::SimFrame>& frames) {
  QStringList out;
  for (const sim::SimFrame& f : frames) out << Describe(f);
  return out;
}
