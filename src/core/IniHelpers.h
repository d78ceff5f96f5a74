#pragma once
// INI file values by absolute path (empty default), and in the program folder.
#include <QString>

namespace core {

QString IniReadString(const QString& path, const QString& section, const QString& ident);
bool IniWriteString(const QString& path, const QString& section, const QString& ident, const QString& value);
// Writes FileName in the program folder.
bool AppIniWriteString(const QString& fileName, const QString& section, const QString& ident, const QString& value);
// Ident is among the key names of Section (exact, case-sensitive).
bool IniHasKey(const QString& path, const QString& section, const QString& ident);

}  // namespace core
