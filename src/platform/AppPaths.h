#pragma once
// Where the program finds its files. The program folder holds the shipped data
// files: the executable's folder when they lie beside it (the build tree), else
// the installed data folder share/norvo-utility/ beside the bin/ folder of the
// installed executable. Everything the program writes goes to per-user folders
// under the XDG base directories, created private (0700). Every folder answer
// ends with '/'.
#include <QString>

namespace platform::paths {

QString ProgramDir();
// The program folder for an executable in ExeDir (with a trailing '/'): ExeDir
// when the shipped files lie there, else the installed data folder when they
// lie there, else ExeDir.
QString ProgramDirFor(const QString& exeDir);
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
