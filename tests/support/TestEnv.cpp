/*
 * Points the process at a temporary folder tree for as long as one object lives. The constructor
 * saves four XDG variables before overwriting them, then sets the program and marker folder
 * overrides; the destructor undoes both before the temporary root is removed. Environment and
 * overrides are process-wide, so only one object should live at a time.
 */
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/AppPaths.h"

namespace testenv {
namespace {
// One index pairs a variable here with its folder in kDirs and its old value in savedEnv_.
const char* const kVars[4] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
const char* const kDirs[4] = {"data", "config", "cache", "runtime"};
}  // namespace

TestEnv::TestEnv() {
  for (int i = 0; i < 4; ++i) {
    savedEnv_[i] = qgetenv(kVars[i]);
    const QString dir = Root() + QString::fromLatin1(kDirs[i]);
    QDir().mkpath(dir);
    qputenv(kVars[i], QFile::encodeName(dir));
  }
  QDir().mkpath(ProgramDir());
  QDir().mkpath(MarkerDir());
  platform::paths::SetProgramDirOverride(ProgramDir());
  platform::paths::SetDebugMarkerDirOverride(MarkerDir());
}

TestEnv::~TestEnv() {
  platform::paths::SetProgramDirOverride({});
  platform::paths::SetDebugMarkerDirOverride({});
  for (int i = 0; i < 4; ++i) {
    // Null means the variable was unset before; one set to an empty value is not null and comes
    // back empty.
    if (savedEnv_[i].isNull()) qunsetenv(kVars[i]);
    else qputenv(kVars[i], savedEnv_[i]);
  }
}

QString TestEnv::WriteProgramFile(const QString& relative, const QByteArray& content) const {
  return WriteFile(ProgramDir() + relative, content);
}

void TestEnv::CopyShippedFiles(const QStringList& names) const {
  for (const QString& name : names) QFile::copy(SourceResourcesDir() + name, ProgramDir() + name);
}

QString TestEnv::WriteFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
  return path;
}

QByteArray TestEnv::ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SourceResourcesDir() { return QStringLiteral(NV_SOURCE_DIR "/resources/"); }

}  // namespace testenv
