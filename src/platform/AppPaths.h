#pragma once
// Where the program finds its files. The program folder is the executable's
// folder (shipped data files lie beside it). Everything the program writes goes
// to per-user folders under the XDG base directories, created private (0700).
// Every folder answer ends with '/'.
#include <QString>

namespace platform::paths {

QString ProgramDir();
QString UserDataDir();    // $XDG_DATA_HOME/norvo-utility/
QString UserConfigDir();  // $XDG_CONFIG_HOME/norvo-utility/
QString UserCacheDir();   // $XDG_CACHE_HOME/norvo-utility/
QString TempDir();        // private temporary files: UserCacheDir() + "tmp/"
QString RuntimeDir();     // lock files: $XDG_RUNTIME_DIR/norvo-utility/ or the cache folder

// Folder of the developer marker files (a build setting).
QString DebugMarkerDir();
QString DebugMarkerFileName();
QString AppMarkerFileName();
QString TestMarkerTail();

// Tests point the program folder elsewhere; an empty text restores the default.
void SetProgramDirOverride(const QString& dir);
void SetDebugMarkerDirOverride(const QString& dir);

// Creates the folder (and parents) private to the user; false on failure.
bool EnsurePrivateDir(const QString& dir);

}  // namespace platform::paths
