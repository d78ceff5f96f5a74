/*
 * Carries a model choice from the selector's text to the selected model, the printer session, the
 * settings and the companion library. ApplyModelNames makes the entry the selected model; the
 * protocol decision, the recorded base name, the end of a change and the start-up records then
 * read that model, so they follow it. Two flags make the first protocol decision and the first
 * finished change of a run differ from later ones.
 */
#include "main_window/ModelSession.h"

#include "catalog/CanonicalName.h"
#include "catalog/SelectedModel.h"
#include "core/CommandsLibrary.h"
#include "core/StartSwitches.h"
#include "main_window/StartupRecords.h"
#include "program/SettingsStore.h"
#include "program/editions/Edition.h"
#include "printer_io/Session.h"

namespace mainwindow {

ModelSession::ModelSession(catalog::SelectedModel& selected, program::SettingsStore& settings,
                           core::CommandsLibrary& cmds, printer::Session& printerSession)
    : selected_(selected), settings_(settings), cmds_(cmds), printerSession_(printerSession) {}

int ModelSession::StartEntry(const QStringList& entries, int current, int stored, bool debugMode) const {
  program::SettingsStore& settings = settings_;
  int chosen = current;
  auto selectByName = [&entries, &chosen](const QString& name) {
    const int index = int(entries.indexOf(name));
    // An empty name is refused because the list may hold an empty entry, which it would match.
    if (!name.isEmpty() && index != -1) chosen = index;
  };
  if (debugMode && chosen == -1) selectByName(settings.ReadPrtInfo(settings.DevOverrideSection, settings.DefPrtKey));
  // Runs whatever is chosen so far: a last-run name found in the list replaces both the current
  // entry and the developer's default.
  selectByName(settings.GetSysPmValues().LastSelPrtName);
  // A stored index outside the list falls back to 0, such as 7 among 5 entries. An empty list
  // gives 0 as well, so the result is not proof that an entry exists.
  if (chosen == -1) chosen = stored >= 0 && stored < entries.size() ? stored : 0;
  return chosen;
}

void ModelSession::ApplyEditionSwitches(const program::Edition* edition) {
  // Without an edition the switches keep their state; nothing here turns one off.
  if (edition == nullptr) return;
  if (edition->Behaviour().printerTaskLock) printerSession_.SetUsesTaskLock(true);
  if (edition->Behaviour().fixedDfuPacketSize) fixedDfuPacketSize_ = true;
}

ModelNames ModelSession::NamesOf(const QString& entryText) const {
  return DisplayAndBaseName(entryText, catalog::CompanionNameTransform(cmds_));
}

ModelNames ModelSession::ApplyModelNames(const QString& entryText) {
  ModelNames names = NamesOf(entryText);
  if (catalog::NamedByDisplayName(names.displayName)) names.baseName = names.displayName;
  selected_.Select(names.baseName, names.displayName);
  return names;
}

ProtocolDecision ModelSession::DecideParamProtocol() {
  // From the second call on, the session's protocol mode is left untouched for the caller's probe.
  if (protocolDecided_) return ProtocolDecision::ProbeOnPort;
  const catalog::ProtocolFacts& model = selected_.Profile()->Protocol();
  const bool keyModel = model.versionDecidesProtocol || model.binaryProtocol;
  printerSession_.SetProtocolMode(keyModel ? 1 : 2);
  protocolDecided_ = true;
  return ProtocolDecision::FromModelLists;
}

bool ModelSession::RecordChoice(const QString& displayName) {
  program::SettingsStore& settings = settings_;
  program::SysPmValues values = settings.GetSysPmValues();
  values.LastSelPrtName = displayName;
  settings.SetSysPmValues(values);
  // The values in memory already hold the new name, so a refused write affects only the file and
  // the returned result; the companion library is still told.
  const bool saved = settings.WriteSysPm(settings.SysPmSection, settings.LastSelPrtNameKey, displayName);
  cmds_.Cmds_SetPrinterDefName(displayName);
  cmds_.Cmds_SetPrinterBasName(selected_.GetPrtName());
  core::LoadLegacyDialectPermission();
  return saved;
}

bool ModelSession::FinishChange() {
  // The first finished change answers false even for a model whose language is queried.
  if (!modelChangedOnce_) {
    modelChangedOnce_ = true;
    return false;
  }
  return selected_.Profile()->Protocol().languageQueryOnChange;
}

QList<platform::IniEntry> ModelSession::OpenStartupRecords(const QString& portName,
                                                           const std::function<QDateTime()>& now) const {
  return IdentifyRecords(settings_, portName, now);
}

bool ModelSession::WriteStartupRecords(QList<platform::IniEntry> records, const QString& reportedModel,
                                       const QDateTime& readTime, QString* error) {
  // The list is a copy, so the caller's records do not grow.
  records += PrinterRecords(selected_.GetPrtName(), reportedModel, readTime);
  return settings_.WritePrtInfoEntries(records, error);
}

bool ModelSession::TakeDeveloperNoteOfToday(const QDate& today) {
  return mainwindow::TakeDeveloperNoteOfToday(settings_, today);
}

}  // namespace mainwindow
