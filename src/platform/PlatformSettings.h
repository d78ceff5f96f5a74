#pragma once
// Settings of the platform layer itself ("Platform.ini"): the ANSI code page and
// the serial device map. The user's copy in the config folder overrides the
// shipped one in the program folder.
#include <QString>
#include <QStringList>

namespace platform {

QString PlatformSetting(const QString& section, const QString& key, const QString& def = {});
// The keys of a section in either copy, the user's first, each once (compared
// without case).
QStringList PlatformSettingKeys(const QString& section);
// Writes a setting into the user's copy; false when it could not be written.
bool SetUserPlatformSetting(const QString& section, const QString& key, const QString& value);
// Applies the settings that take effect process-wide (the ANSI code page).
void LoadPlatformSettings();

}  // namespace platform
