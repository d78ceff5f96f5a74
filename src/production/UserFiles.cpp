#include "UserFiles.h"

#include <QFile>
#include <QFileInfo>

#include "platform/AppPaths.h"

namespace production {

QString SeededUserFile(const QString& relativePath) {
  const QString path = platform::paths::UserDataDir() + relativePath;
  platform::paths::EnsurePrivateDir(QFileInfo(path).absolutePath() + QLatin1Char('/'));
  const QString shipped = platform::paths::ProgramDir() + relativePath;
  if (!QFileInfo::exists(path) && QFileInfo::exists(shipped)) QFile::copy(shipped, path);
  return path;
}

}  // namespace production
