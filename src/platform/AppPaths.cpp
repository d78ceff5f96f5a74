/*
 * Builds the folder paths the program reads from and writes to, as text with a closing '/', so
 * that a file name can be appended directly. A writable folder comes from an environment variable
 * or from HOME, gains the application's subfolder and is created on each call. The program folder
 * is searched for once and then kept. Two overrides, guarded by one mutex, are looked at first on
 * each call, so they take effect even after that search.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

#ifndef NV_DEBUG_MARKER_DIR
#define NV_DEBUG_MARKER_DIR "/etc/norvo-devmarker/"
#endif
#ifndef NV_DEBUG_MARKER_FILE
#define NV_DEBUG_MARKER_FILE "NorvoDevMode.txt"
#endif
#ifndef NV_APP_MARKER_FILE
#define NV_APP_MARKER_FILE "NorvoAppDev.txt"
#endif
#ifndef NV_INSTALLED_DATA_FROM_BIN
#define NV_INSTALLED_DATA_FROM_BIN "../share/norvo-utility"
#endif
#ifndef NV_TEST_MARKER_TAIL
#define NV_TEST_MARKER_TAIL "_TestMode.txt"
#endif

namespace platform::paths {
namespace {

constexpr auto kAppFolder = "norvo-utility";
// A file every shipped program folder holds.
constexpr auto kShippedFile = "UtilityLanguage.ini";

// Guards the two overrides below. The program folder found by the search needs no lock, as a
// function-local static is initialised by one thread while others wait.
std::mutex g_mutex;
QString g_programDirOverride;
QString g_markerDirOverride;

QString WithSlash(QString dir) {
  if (!dir.endsWith(u'/')) dir += u'/';
  return dir;
}

// $VAR when it is an absolute path, else $HOME + fallback (XDG base directory rules).
QString XdgBase(const char* var, const char* homeFallback) {
  // A relative value counts as unset: XDG_CACHE_HOME=cache with HOME=/home/u gives
  // /home/u/.cache/.
  const QString value = qEnvironmentVariable(var);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return WithSlash(value);
  QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty()) home = QDir::homePath();
  return WithSlash(WithSlash(home) + QString::fromLatin1(homeFallback));
}

QString AppSubdir(const QString& base) {
  const QString dir = base + QString::fromLatin1(kAppFolder) + u'/';
  EnsurePrivateDir(dir);
  return dir;
}

}  // namespace

// mkpath also succeeds for a folder that already exists, so the mode is set again on each call and
// a folder that was opened wider returns to 0700.
bool EnsurePrivateDir(const QString& dir) {
  QDir d;
  if (!d.mkpath(dir)) return false;
  return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ProgramDir() {
  {
    std::lock_guard lock(g_mutex);
    if (!g_programDirOverride.isEmpty()) return g_programDirOverride;
  }
  static const QString dir = [] {
    // The link leads to the real executable, so a start through a symbolic link elsewhere still
    // finds the files beside the binary.
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return ProgramDirFor(WithSlash(exe.absolutePath()));
  }();
  return dir;
}

QString ProgramDirFor(const QString& exeDir) {
  const QString shipped = QString::fromLatin1(kShippedFile);
  if (QFileInfo::exists(exeDir + shipped)) return exeDir;
  // cleanPath resolves the ".." and drops a closing slash, which is then put back: with the
  // default setting, /usr/bin/ becomes /usr/share/norvo-utility/.
  const QString installed = WithSlash(QDir::cleanPath(exeDir + QStringLiteral(NV_INSTALLED_DATA_FROM_BIN)));
  return QFileInfo::exists(installed + shipped) ? installed : exeDir;
}

QString UserDataDir() { return AppSubdir(XdgBase("XDG_DATA_HOME", ".local/share")); }
QString UserConfigDir() { return AppSubdir(XdgBase("XDG_CONFIG_HOME", ".config")); }
QString UserCacheDir() { return AppSubdir(XdgBase("XDG_CACHE_HOME", ".cache")); }

QString TempDir() {
  const QString dir = UserCacheDir() + QStringLiteral("tmp/");
  EnsurePrivateDir(dir);
  return dir;
}

QString RuntimeDir() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A folder that does not exist is not writable either, so it too leads to the fallback, run/ in
  // the cache folder.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isWritable())
    return AppSubdir(WithSlash(runtime));
  const QString dir = UserCacheDir() + QStringLiteral("run/");
  EnsurePrivateDir(dir);
  return dir;
}

QString DebugMarkerDir() {
  std::lock_guard lock(g_mutex);
  return g_markerDirOverride.isEmpty() ? QStringLiteral(NV_DEBUG_MARKER_DIR) : g_markerDirOverride;
}
QString DebugMarkerFileName() { return QStringLiteral(NV_DEBUG_MARKER_FILE); }
QString AppMarkerFileName() { return QStringLiteral(NV_APP_MARKER_FILE); }
QString TestMarkerTail() { return QStringLiteral(NV_TEST_MARKER_TAIL); }

void SetProgramDirOverride(const QString& dir) {
  std::lock_guard lock(g_mutex);
  // Empty has to stay empty: WithSlash would turn it into "/", and the root folder would then
  // count as an override.
  g_programDirOverride = dir.isEmpty() ? QString() : WithSlash(dir);
}

void SetDebugMarkerDirOverride(const QString& dir) {
  std::lock_guard lock(g_mutex);
  g_markerDirOverride = dir.isEmpty() ? QString() : WithSlash(dir);
}

}  // namespace platform::paths
