/*
 * Decides where a language value lives, reads it from there and stores the user's language choice.
 * LangFilePathRule produces a path, and LangFileReader::Read takes it and swaps in the user's copy
 * for [LanguageCollect] when that copy has the key. SaveLanguageSetting writes to the same copy,
 * so a saved choice wins over the shipped one in later readers. The known-language table also
 * steers the path rule, through IsKnownLcid.
 */
#include "core/LanguageFiles.h"

#include <QFileInfo>
#include <algorithm>

#include "core/LangKeyLog.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace core {

namespace {

// Adding an entry also redirects that language's section to its own UtilityLanguage_<LCID>.ini,
// which must then exist. An empty switch means that no argument selects the language.
constexpr KnownLanguage kKnownLanguages[] = {
    {"2052", "Lang_Word_CN", "-CN"}, {"1033", "Lang_Word_EN", "-EN"}, {"1028", "Lang_Word_TW", "-TW"},
    {"1036", "Lang_Word_Fy", ""},    {"1034", "Lang_Word_ES", "-ES"}, {"1049", "Lang_Word_RU", "-RU"},
    {"1041", "Lang_Word_JP", "-JP"}, {"1046", "Lang_Word_PT", "-PT"}, {"1042", "Lang_Word_HY", "-HY"},
    {"1045", "Lang_Word_Bl", "-BL"},
};

struct LangIdMapping {
  int from;
  int to;
};

// An id that is not listed passes through MapSystemLangId unchanged, so the result need not be a
// known LCID: 1031 stays 1031, and IsKnownLcid refuses it.
constexpr LangIdMapping kLangIdMappings[] = {
    {3076, 1028},  {5124, 1028},                                                        // Chinese (HK, Macao)
    {1034, 1034},  {2058, 1034},  {3082, 1034},  {4106, 1034},  {5130, 1034},  {6154, 1034},  // Spanish ...
    {7178, 1034},  {8202, 1034},  {9226, 1034},  {10250, 1034}, {11274, 1034}, {12298, 1034},
    {13322, 1034}, {14346, 1034}, {15370, 1034}, {16394, 1034}, {17418, 1034}, {18442, 1034},
    {19466, 1034}, {20490, 1034},
    {2070, 1046},  // Portuguese (Portugal)
};

bool IsLanguageCollect(const QString& section) {
  return section.compare(QLatin1String(kLanguageCollectSection), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::span<const KnownLanguage> KnownLanguages() { return kKnownLanguages; }

bool IsKnownLcid(const QString& lcid) {
  return std::any_of(std::begin(kKnownLanguages), std::end(kKnownLanguages),
                     [&](const KnownLanguage& l) { return lcid == QLatin1String(l.lcid); });
}

QString LcidForStartupSwitch(const QString& argument) {
  // Without the test for an empty switch, an empty argument would match 1036.
  for (const KnownLanguage& l : kKnownLanguages)
    if (*l.startupSwitch != '\0' && argument == QLatin1String(l.startupSwitch)) return QString::fromLatin1(l.lcid);
  return {};
}

int MapSystemLangId(int langId) {
  for (const LangIdMapping& m : kLangIdMappings)
    if (m.from == langId) return m.to;
  return langId;
}

QString LangFilePathRule(const QString& folder, const QString& fileName, const QString& section,
                         const QString& mainFile, const QString& currentLcid) {
  // With "1036" current, folder "C:/App/" and the main file, section "1036" gives
  // "C:/App/UtilityLanguage_1036.ini", while "Global" stays in the main file. The folder must end
  // with its separator, since the parts are simply joined.
  if (fileName == mainFile && section == currentLcid && IsKnownLcid(currentLcid))
    return folder + QStringLiteral("UtilityLanguage_") + currentLcid + QStringLiteral(".ini");
  return folder + fileName;
}

QString UserLangFilePath(const QString& fileName) { return platform::paths::UserConfigDir() + fileName; }

LangFileReader::LangFileReader() : logging_(LangKeysLogged()) {}
LangFileReader::~LangFileReader() = default;

const platform::IniFile& LangFileReader::Open(const QString& path) {
  for (const auto& [opened, file] : files_)
    if (opened == path) return *file;
  // The list may move its entries as it grows, but each file sits behind a shared pointer, so
  // references returned earlier stay valid.
  files_.emplace_back(path, platform::CachedIni(path));
  return *files_.back().second;
}

QString LangFileReader::Read(const QString& path, const QString& section, const QString& key) {
  if (logging_) RecordLangRead(section, key);
  if (IsLanguageCollect(section)) {
    // Only the file name of the path is kept, so the user's copy is found whatever folder the
    // caller's path names.
    const platform::IniFile& user = Open(UserLangFilePath(QFileInfo(path).fileName()));
    if (user.ValueExists(section, key)) return user.ReadString(section, key).left(kLangValueMaxChars);
  }
  return Open(path).ReadString(section, key).left(kLangValueMaxChars);
}

QString ReadLangValue(const QString& path, const QString& section, const QString& key) {
  LangFileReader reader;
  return reader.Read(path, section, key);
}

bool SaveLanguageSetting(const QString& fileName, const QString& lcid, const QString& name, QString* refusal) {
  platform::IniFile file(UserLangFilePath(fileName));
  const QString section = QLatin1String(kLanguageCollectSection);
  // Both keys in one rewrite: a choice is saved whole or not at all.
  const bool saved = file.WriteStrings(
      {{section, QStringLiteral("SettingLanagueId"), lcid}, {section, QStringLiteral("SettingLanagueName"), name}});
  // The reason comes from the object whose write just failed; on success the caller's text is left
  // as it was.
  if (!saved && refusal != nullptr) *refusal = file.LastError();
  return saved;
}

}  // namespace core
