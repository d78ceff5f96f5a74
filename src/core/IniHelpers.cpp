/*
 * Passes INI reads and writes on to the platform layer, with AppIniWriteString first placing the
 * file in the program folder.
 */
#include "core/IniHelpers.h"

#include "core/AppFolders.h"
#include "platform/IniFile.h"

namespace core {

QString IniReadString(const QString& path, const QString& section, const QString& ident) {
  return platform::IniRead(path, section, ident);
}

bool IniWriteString(const QString& path, const QString& section, const QString& ident, const QString& value) {
  return platform::IniWrite(path, section, ident, value);
}

bool AppIniWriteString(const QString& fileName, const QString& section, const QString& ident, const QString& value) {
  // No separator is added, so the folder must end with one.
  return IniWriteString(GetAppDir() + fileName, section, ident, value);
}

bool IniHasKey(const QString& path, const QString& section, const QString& ident) {
  // Asks for the name, not the value, so a key with an empty value still counts.
  return platform::IniFile(path).ReadSection(section).contains(ident, Qt::CaseSensitive);
}

}  // namespace core
