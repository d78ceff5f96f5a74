#include "core/AppFolders.h"

#include "platform/AppPaths.h"

namespace core {

QString GetAppDir() { return platform::paths::ProgramDir(); }

QString GetPathDelim() { return QStringLiteral("/"); }

QString GetLocalAppDataDir() { return platform::paths::UserDataDir(); }

}  // namespace core
