#pragma once
// Where the debug records go and how a log line looks. Outside debug mode the
// folder answers are the placeholder "x/x\x" and nothing is created.
#include <QDateTime>
#include <QString>

namespace core {

QString NoDebugPath();
// The debug records folder (per-user), created on demand.
QString DebugBasePathFor(bool debugMode);
QString DebugLogDirUnder(const QString& basePath);   // base + "Log/DebugLog/", created
QString DebugLogFileUnder(const QString& basePath);  // today's "logfile<yyyymmdd>.log"
// The file of Time's day: a line goes to the day of its own time stamp.
QString DebugLogFileUnder(const QString& basePath, const QDateTime& time);
// "yyyy-mm-dd hh:nn:ss.zzz:" + text.
QString FormatLogLine(const QDateTime& time, const QString& text);
// Appends one line (ANSI, CR LF); false when it cannot be written.
bool AppendLogLine(const QString& fileName, const QString& line);

}  // namespace core
