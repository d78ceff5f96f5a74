#include "main_window/ModelSession.h"

#include "catalog/CanonicalName.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/StartSwitches.h"
#include "main_window/StartupRecords.h"
#include "models/SettingsStore.h"
#include "models/editions/Edition.h"
#include "printer_io/Session.h"

namespace mainwindow {

namespace {

catalog::SelectedModel& Selected() { return core::Context().Get<catalog::SelectedModel>(); }
models::SettingsStore& Settings() { return core::Context().Get<models::SettingsStore>(); }

}  // namespace

int ModelSession::StartEntry(const QStringList& entries, int current, int stored, bool debugMode) const {
  models::SettingsStore& settings = Settings();
  int chosen = current;
  auto selectByName = [&entries, &chosen](const QString& name) {
    const int index = int(entries.indexOf(name));
    if (!name.isEmpty() && index != -1) chosen = index;
  };
  if (debugMode && chosen == -1) selectByName(settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefPrtKey));
  selectByName(settings.GetSysPmValues().LastSelPrtName);
  if (chosen == -1) chosen = stored >= 0 && stored < entries.size() ? stored : 0;
  return chosen;
}

void ModelSession::ApplyEditionSwitches() {
  const models::Edition* edition = core::Context().Find<models::Edition>();
  if (edition == nullptr) return;
  if (edition->Behaviour().printerTaskLock) printer::CurrentSession().SetUsesTaskLock(true);
  if (edition->Behaviour().fixedDfuPacketSize) fixedDfuPacketSize_ = true;
}

ModelNames ModelSession::ApplyModelNames(const QString& entryText) {
  ModelNames names = DisplayAndBaseName(entryText);
  if (catalog::NamedByDisplayName(names.displayName)) names.baseName = names.displayName;
  Selected().Select(names.baseName, names.displayName);
  return names;
}

ProtocolDecision ModelSession::DecideParamProtocol() {
  if (protocolDecided_) return ProtocolDecision::ProbeOnPort;
  const catalog::ProtocolFacts& model = Selected().Profile()->Protocol();
  const bool keyModel = model.versionDecidesProtocol || model.binaryProtocol;
  printer::CurrentSession().SetProtocolMode(keyModel ? 1 : 2);
  protocolDecided_ = true;
  return ProtocolDecision::FromModelLists;
}

void ModelSession::RecordChoice(const QString& displayName) {
  models::SettingsStore& settings = Settings();
  models::SysPmValues values = settings.GetSysPmValues();
  values.LastSelPrtName = displayName;
  settings.SetSysPmValues(values);
  settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, displayName);
  core::CommandsLibrary& cmds = core::Context().Get<core::CommandsLibrary>();
  cmds.Cmds_SetPrinterDefName(displayName);
  cmds.Cmds_SetPrinterBasName(Selected().GetPrtName());
  core::LoadLegacyDialectPermission();
}

bool ModelSession::FinishChange() {
  if (!modelChangedOnce_) {
    modelChangedOnce_ = true;
    return false;
  }
  return Selected().Profile()->Protocol().languageQueryOnChange;
}

QList<platform::IniEntry> ModelSession::OpenStartupRecords(const QString& portName,
                                                           const std::function<QDateTime()>& now) const {
  return IdentifyRecords(Settings(), portName, now);
}

void ModelSession::WriteStartupRecords(QList<platform::IniEntry> records, const QString& reportedModel,
                                       const QDateTime& readTime) {
  records += PrinterRecords(Selected().GetPrtName(), reportedModel, readTime);
  Settings().WritePrtInfoEntries(records);
}

bool ModelSession::TakeDeveloperNoteOfToday(const QDate& today) {
  return mainwindow::TakeDeveloperNoteOfToday(Settings(), today);
}

}  // namespace mainwindow
