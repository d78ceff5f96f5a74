#pragma once
// Saved parameter files (*.prt): INI text with the one section "ParaConfig",
// the model name ("_PrintMode"), the unit ("_Unit") and the pages' controls
// (ParamFileKeys.h). A file is loaded only into the model it was saved from,
// and only when every key it holds has a value its control can take, no
// line is cut short and it is no larger than a parameter file can be: a bad
// file changes nothing. A key the file lacks empties
// its edit and leaves its choice (and a lacking unit the unit) as it is.
#include <QList>
#include <QString>
#include <optional>

#include "config_pages/ControlValues.h"
#include "platform/IniFile.h"

namespace config {

inline constexpr char kParameterFileSection[] = "ParaConfig";

// The name with the extension ".prt" in place of its own (added when it has none).
QString WithPrtExtension(const QString& path);

struct ParameterFileData {
  QString model;  // "_PrintMode": the selected model's display name
  bool inch = false;  // "_Unit": "inch" or "mm"
  ControlValues values;  // by control name; a control missing saves as "-1" or empty
  // What the lists were built for, whose item numbers the file keeps:
  // "_ProtocolMode" (1 or 2) and "_Dpi"; 0 and empty in a file without them.
  int protocolMode = 0;
  QString dpi;
};

// The list choices whose items follow the protocol mode and the resolution,
// each with the caption key of its row.
struct SetupDependentChoice {
  QString control;
  QString label;
  bool followsMode = false;  // else it follows the resolution
};
QList<SetupDependentChoice> SetupDependentChoices();

// The file's lines in its order; empty with the reason (naming the key) when a
// value could not be read back from the file or sent to a printer.
QList<platform::IniEntry> ParameterFileEntries(const ParameterFileData& data, QString* problem);
// Writes the file anew; false with the reason. OwnerOnly: the file holds
// passwords, and only its owner may read it, from its first byte on.
bool WriteParameterFile(const QString& path, const ParameterFileData& data, QString* error, bool ownerOnly = false);

struct ParameterFileRead {
  enum class Outcome { Loaded, OtherModel, Bad };
  Outcome outcome = Outcome::Bad;
  ParameterFileData data;    // Loaded: the value of every control the file gives, checked
  std::optional<bool> unit;  // Loaded: inch or not, when the file names a unit
  QString problem;           // Bad: which key or line is wrong, and why
};
// Reads and checks the whole file for the model Model.
ParameterFileRead ReadParameterFile(const QString& path, const QString& model);

// "The value of <key> <reason>", the text for a line cut short (quoting its
// start) and the text for a file too large to be a parameter file.
QString BadKeyText(const QString& key, const QString& reason);
QString CutLineText(const QString& line);
QString TooLargeText();

}  // namespace config
