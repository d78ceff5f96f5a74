#pragma once
// The language files: the ten known languages, the rule that turns a (file,
// section) pair into a path, and reading and writing values with the language
// files' own rules. The user's language choice is written to a per-user copy of
// the main language file; reads of that section look there first and fall back
// to the shipped file in the program folder.
#include <QString>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace platform {
class IniFile;
}

namespace core {

struct KnownLanguage {
  const char* lcid;           // also the name of the language's section
  const char* displayNameKey;  // key of the display name in [Global]
  const char* startupSwitch;   // first command-line argument choosing it, or ""
};

// The ten languages with files of their own, in the program's language order.
std::span<const KnownLanguage> KnownLanguages();
bool IsKnownLcid(const QString& lcid);
// The LCID that a first command-line argument proposes (exact match), or empty.
QString LcidForStartupSwitch(const QString& argument);
// The system language id mapped to the language the program offers for it:
// Chinese (Hong Kong, Macao) to 1028, every Spanish variant to 1034, Portuguese
// (Portugal) to 1046; any other id unchanged.
int MapSystemLangId(int langId);

inline constexpr auto kMainLangFile = "UtilityLanguage.ini";
inline constexpr auto kLanguageCollectSection = "LanguageCollect";
inline constexpr auto kGlobalSection = "Global";
// A language value is cut after this many characters.
inline constexpr int kLangValueMaxChars = 2047;

// folder + FileName, except that the current language's section of the main file
// lies in the language's own file "UtilityLanguage_<LCID>.ini" when the LCID is
// one of the ten known ones. Comparisons are exact.
QString LangFilePathRule(const QString& folder, const QString& fileName, const QString& section,
                         const QString& mainFile, const QString& currentLcid);

// The per-user copy of a language file, which holds the user's choices.
QString UserLangFilePath(const QString& fileName);

// Reads language values, keeping each file it opened for the reader's lifetime
// (one loading of many keys parses each file once). A missing file, section or
// key reads as the empty text.
class LangFileReader {
 public:
  LangFileReader();
  ~LangFileReader();
  LangFileReader(const LangFileReader&) = delete;
  LangFileReader& operator=(const LangFileReader&) = delete;

  // Path is a result of LangFilePathRule. The section "LanguageCollect" of the
  // main file is read from the user's copy first when it holds the key.
  QString Read(const QString& path, const QString& section, const QString& key);

 private:
  const platform::IniFile& Open(const QString& path);
  // Whether the context held a key log when the reader was made: a reader
  // serves one pass, and without a log (the normal run) its thousands of reads
  // record nothing and need not look for one each time.
  bool logging_ = false;
  // A reader opens one or two files: a short list costs less than a table at every read.
  std::vector<std::pair<QString, std::shared_ptr<const platform::IniFile>>> files_;
};

// One value with the rules above, opening the files for this read only.
QString ReadLangValue(const QString& path, const QString& section, const QString& key);

// Writes "SettingLanagueId" and "SettingLanagueName" into [LanguageCollect] of
// the user's copy of FileName, both or neither; false when the file cannot be
// written, with the file and why in Refusal (when given).
bool SaveLanguageSetting(const QString& fileName, const QString& lcid, const QString& name, QString* refusal = nullptr);

}  // namespace core
