#pragma once
// The locks of the debug log file. The main writer (ProgramEnvironment::WriteLog)
// appends under a named mutex shared with other instances and the companion
// command library; the second writer, used where no environment is at hand,
// appends under an in-process lock. Start-up makes the object before the
// environment and shut-down frees it last.
#include <QString>
#include <mutex>

#include "platform/NamedLock.h"

namespace core {

class DebugLog {
 public:
  DebugLog();
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  // Appends under the named mutex; a line whose mutex is not free within the
  // wait is lost, so a stuck holder cannot hang the caller.
  void AppendShared(const QString& fileName, const QString& line);
  // Appends under the in-process lock.
  void AppendLocal(const QString& fileName, const QString& line);

 private:
  platform::NamedLock fileMutex_;
  std::mutex lock_;
};

// The second writer's folders: those of the debug-mode answer (IsDebugMode).
QString DebugBaseDir();
QString DebugLogFile();
// Appends one time-stamped line in debug mode; never throws.
void WriteDebugLog(const QString& text);

}  // namespace core
