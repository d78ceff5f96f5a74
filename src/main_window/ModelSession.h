#pragma once
// The model session of a run, without widgets: which entry start-up selects,
// the names of the applied model, the parameter protocol of the first apply,
// the record of the choice in the settings and the companion library, the
// edition's switches and the start-up records. The main window calls it with
// what its selector shows. Owned by the application context
// (core::Context().Get<mainwindow::ModelSession>()); it is handed the run's
// selected model, settings store, companion library and printer session when
// it is made.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

#include "main_window/ModelChoice.h"
#include "platform/IniFile.h"

namespace catalog {
class SelectedModel;
}
namespace core {
class CommandsLibrary;
}
namespace printer {
class Session;
}
namespace program {
class Edition;
class SettingsStore;
}  // namespace program

namespace mainwindow {

// How the parameter protocol of a model apply is decided.
enum class ProtocolDecision {
  FromModelLists,  // decided here: the first apply of a run opens no port
  ProbeOnPort,     // the caller opens the model's port and detects it
};

class ModelSession {
 public:
  ModelSession(catalog::SelectedModel& selected, program::SettingsStore& settings, core::CommandsLibrary& cmds,
               printer::Session& printerSession);

  // --- choosing the model ---
  // The entry start-up selects among Entries: in debug mode with nothing
  // selected the developer's default model, then the model of the last run;
  // failing both the selection stays, or else Stored when it is an entry, else
  // the first one. Names match exactly.
  int StartEntry(const QStringList& entries, int current, int stored, bool debugMode) const;

  // The edition's switches, applied at every choice and never reset in a run:
  // the printer task lock and the fixed firmware packet size.
  void ApplyEditionSwitches(const program::Edition* edition);
  bool UseFixedDfuPacketSize() const { return fixedDfuPacketSize_; }

  // --- the applied model ---
  // The entry's display and base names, the companion library asked.
  ModelNames NamesOf(const QString& entryText) const;
  // Makes the entry the selected model; a model the catalogue names by its
  // display name is asked with its display name. Answers the names given.
  ModelNames ApplyModelNames(const QString& entryText);
  // The first apply of a run sets the protocol mode from the model lists (1 for
  // the version-probe and binary-protocol models, else 2); later ones leave it
  // to a probe on the port.
  ProtocolDecision DecideParamProtocol();
  bool ProtocolDecided() const { return protocolDecided_; }
  // Remembers the display name as the last selected model, tells the companion
  // library both names and asks it for the legacy dialect again. False when
  // the settings file refused the name.
  bool RecordChoice(const QString& displayName);
  // Counts a finished change; true when it is a later change of a model whose
  // command language is read from the printer.
  bool FinishChange();
  bool ModelChangedOnce() const { return modelChangedOnce_; }

  // --- start-up records ---
  // The port and model-name records, stamped as they are made.
  QList<platform::IniEntry> OpenStartupRecords(const QString& portName, const std::function<QDateTime()>& now) const;
  // Adds the records of the current and the reported model and writes them all
  // with one rewrite of the file; false with the reason in Error when the file
  // refused them.
  bool WriteStartupRecords(QList<platform::IniEntry> records, const QString& reportedModel, const QDateTime& readTime,
                           QString* error = nullptr);
  bool TakeDeveloperNoteOfToday(const QDate& today);

 private:
  catalog::SelectedModel& selected_;
  program::SettingsStore& settings_;
  core::CommandsLibrary& cmds_;
  printer::Session& printerSession_;
  bool protocolDecided_ = false;
  bool modelChangedOnce_ = false;
  // Read by the firmware transfer's worker.
  std::atomic<bool> fixedDfuPacketSize_{false};
};

}  // namespace mainwindow
