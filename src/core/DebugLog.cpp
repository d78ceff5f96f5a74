/*
 * Appends log lines to files under one of two locks: a named mutex with a time limit, or a lock
 * inside the object. WriteDebugLog takes the second path, and only in debug mode.
 */
#include "core/DebugLog.h"

#include "core/AppContext.h"
#include "core/DebugLogFiles.h"
#include "core/DebugMarkers.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"

namespace core {

namespace {
constexpr auto kLogMutexName = "LOG_Mutex_0E6D16E74D5F41099016BA0F1AD3D876";
constexpr int kLogLockTimeoutMs = 2000;
}  // namespace

DebugLog::DebugLog() : fileMutex_(QString::fromLatin1(kLogMutexName)) {}

void DebugLog::AppendShared(const QString& fileName, const QString& line) {
  // After 2000 ms the line is dropped, so a stuck holder cannot block the caller for good.
  if (!fileMutex_.TryLockFor(kLogLockTimeoutMs)) return;
  AppendLogLine(fileName, line);  // a failed write loses the line, never the caller
  fileMutex_.Unlock();
}

void DebugLog::AppendLocal(const QString& fileName, const QString& line) {
  std::lock_guard lock(lock_);
  AppendLogLine(fileName, line);
}

QString DebugBaseDir() {
  const QString base = DebugBasePathFor(IsDebugMode());
  // The "no path" value is not a folder to create.
  if (base != NoDebugPath()) platform::paths::EnsurePrivateDir(base);
  return base;
}

QString DebugLogFile() { return DebugLogFileUnder(DebugBaseDir()); }

void WriteDebugLog(const QString& text) {
  if (!IsDebugMode()) return;
  // Read once, so the file chosen and the line's stamp agree.
  const QDateTime now = platform::Clock().Now();
  Context().Get<DebugLog>().AppendLocal(DebugLogFileUnder(DebugBaseDir(), now), FormatLogLine(now, text));
}

}  // namespace core
