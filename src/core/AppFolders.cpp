/*
 * Passes the platform layer's program folder on to core callers.
 */
#include "core/AppFolders.h"

#include "platform/AppPaths.h"

namespace core {

QString GetAppDir() { return platform::paths::ProgramDir(); }

}  // namespace core
