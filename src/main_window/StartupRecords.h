#pragma once
// The start-up records written to the program's record file at start and at
// every model change, the developer's once-a-day note, and the text of the
// firmware-version hint. Nothing here talks to the printer.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/IniFile.h"

namespace program {
class SettingsStore;
}

namespace mainwindow {

// "yyyy-MM-dd hh:mm:ss-zzz": the records' time stamp (hyphen before the milliseconds).
QString RecordTimeStamp(const QDateTime& time);

// The port and model-name records in their order, each with its own time stamp.
QList<platform::IniEntry> IdentifyRecords(const program::SettingsStore& settings, const QString& portName,
                                          const std::function<QDateTime()>& now);
// The records of the current model and the model the printer reported.
QList<platform::IniEntry> PrinterRecords(const QString& currentModel, const QString& reportedModel,
                                         const QDateTime& readTime);

// True, and today stored, when the developer note was not shown today yet.
bool TakeDeveloperNoteOfToday(program::SettingsStore& settings, const QDate& today);

// The language texts the hint is made of.
struct FirmwareHintTexts {
  QString latest;    // names the newest version at "{0}"
  QString newer;     // a newer version than the printer's is out, at "{0}"
  QString upToDate;  // the printer's version is the newest
};

// The hint for the newest published version Latest and the printer's version
// Current (a version text as the printer reports it, possibly empty). Versions
// are compared part by part as numbers. Without a known printer version there
// is nothing to compare: the hint only names the newest version.
QString FirmwareHintText(const QString& latest, const QString& current, const FirmwareHintTexts& texts);

// A link from the firmware service is only followed when it is an http or
// https address; anything else (files, programs, other schemes) is refused.
bool IsWebLink(const QString& link);
bool OpenServiceLink(const QString& link);

}  // namespace mainwindow
