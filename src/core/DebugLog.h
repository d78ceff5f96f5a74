#pragma once
// Debug-log folders and the second writer, for code without a TGlobalVar at
// hand. Both writers share the file and line format; outside debug mode nothing
// is written and the folder answers are the placeholder "x/x\x".
#include <QDateTime>
#include <QString>

QString NoDebugPath();
// The debug records folder (per-user), created on demand.
QString DebugBasePathFor(bool debugMode);
QString DebugLogDirUnder(const QString& basePath);           // base + "Log/DebugLog/", created
QString DebugLogFileUnder(const QString& basePath);          // today's "logfile<yyyymmdd>.log"
// "yyyy-mm-dd hh:nn:ss.zzz:" + text.
QString FormatLogLine(const QDateTime& time, const QString& text);
// Appends one line (ANSI, CR LF); false when it cannot be written.
bool AppendLogLine(const QString& fileName, const QString& line);

QString DebugBaseDir();
QString DebugLogDir();
QString DebugLogFile();
// Appends one time-stamped line in debug mode; never throws.
void WriteDebugLog(const QString& text);
