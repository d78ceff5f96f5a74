/*
 * Builds the path of the debug log in steps, from base folder to log folder to day file, and
 * formats and appends its lines. The placeholder of NoDebugPath passes through each path step
 * unchanged, so the steps can be chained without asking for the mode again.
 */
#include "core/DebugLogFiles.h"

#include <QFile>

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"

namespace core {

QString NoDebugPath() { return QStringLiteral("x/x\\x"); }

QString DebugBasePathFor(bool debugMode) {
  if (!debugMode) return NoDebugPath();
  // Debug records are the user's own files, so they live in the per-user folder.
  return platform::paths::UserDataDir() + QStringLiteral("UserData/Base_Norvo_20191110_084601/");
}

QString DebugLogDirUnder(const QString& basePath) {
  if (basePath == NoDebugPath()) return NoDebugPath();
  const QString dir = basePath + QStringLiteral("Log/DebugLog/");
  platform::paths::EnsurePrivateDir(dir);
  return dir;
}

QString DebugLogFileUnder(const QString& basePath) { return DebugLogFileUnder(basePath, platform::Clock().Now()); }

QString DebugLogFileUnder(const QString& basePath, const QDateTime& time) {
  if (basePath == NoDebugPath()) return NoDebugPath();
  // Asking for the file name also creates its folder, through DebugLogDirUnder.
  return DebugLogDirUnder(basePath) + QStringLiteral("logfile") + time.toString(QStringLiteral("yyyyMMdd")) +
         QStringLiteral(".log");
}

QString FormatLogLine(const QDateTime& time, const QString& text) {
  return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) + u':' + text;
}

bool AppendLogLine(const QString& fileName, const QString& line) {
  QFile file(fileName);
  // Append mode creates a missing file but no missing folder, so the folder has to exist by now.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  const QByteArray bytes = platform::ToAnsi(line) + "\r\n";
  // A partly written line counts as a failure too.
  return file.write(bytes) == bytes.size();
}

}  // namespace core
