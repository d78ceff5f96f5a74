/*
 * Looks each setting up in two Platform.ini files through IniFile objects made for the one call,
 * and hands the ANSI code page on to the text codec.
 */
#include "platform/PlatformSettings.h"

#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

namespace platform {

QString PlatformSetting(const QString& section, const QString& key, const QString& def) {
  const IniFile user(paths::UserConfigDir() + QStringLiteral("Platform.ini"));
  // Presence decides, not content: a key left empty in the user's copy still hides the shipped
  // value, and def is not used.
  if (user.ValueExists(section, key)) return user.ReadString(section, key);
  return IniFile(paths::ProgramDir() + QStringLiteral("Platform.ini")).ReadString(section, key, def);
}

QStringList PlatformSettingKeys(const QString& section) {
  QStringList keys;
  for (const QString& file : {paths::UserConfigDir(), paths::ProgramDir()}) {
    for (const QString& key : IniFile(file + QStringLiteral("Platform.ini")).ReadSection(section)) {
      if (!keys.contains(key, Qt::CaseInsensitive)) keys << key;
    }
  }
  return keys;
}

bool SetUserPlatformSetting(const QString& section, const QString& key, const QString& value) {
  return IniFile(paths::UserConfigDir() + QStringLiteral("Platform.ini")).WriteString(section, key, value);
}

void LoadPlatformSettings() {
  const QString ansi = PlatformSetting(QStringLiteral("Text"), QStringLiteral("AnsiCodePage"));
  // Without a setting the codec keeps its current page, as it does for a name iconv cannot open.
  if (!ansi.isEmpty()) SetAnsiCodePageName(ansi.toLatin1());
}

}  // namespace platform
