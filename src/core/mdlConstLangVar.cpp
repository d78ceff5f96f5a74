/*
 * Settles the program's current language and keeps its texts in one table, which SharedText and
 * Text look up by key. Construction takes the start-up switch, the system language and the
 * language file into account to fix CurrentLcid, then fills the table from the files. Only
 * afterwards is the language library bound, initialised and told the same language. A reload
 * builds a separate table and swaps the pointer under textsLock_, so a reader sees either the old
 * texts or the new ones, never a mixture.
 */
#include "core/mdlConstLangVar.h"

#include <QFileInfo>

#include "core/LanguageFiles.h"
#include "core/SharedTextKeys.h"
#include "core/SingleInstance.h"
#include "core/Startup.h"
#include "core/mdlGlobalVar.h"
#include "platform/AppPaths.h"
#include "platform/SystemLanguage.h"

TConstLangV* ConstLangV = nullptr;

// Gives an empty text while ConstLangV is null, so callers early in start-up need no check of
// their own.
QString SharedText(const QString& key) { return ConstLangV != nullptr ? ConstLangV->Text(key) : QString(); }

void CreateConstLangV() { CreateSingle(ConstLangV); }
void FreeConstLangV() { FreeSingle(ConstLangV); }

namespace {

const QString kMsgTitleKeys[] = {QStringLiteral("_MSG_Title_Message"), QStringLiteral("_MSG_Title_Error")};

bool DebugModeOn() { return GlobalVar != nullptr && GlobalVar->DebugMode; }

QString ProgramFolder() {
  if (GlobalVar == nullptr) return platform::paths::ProgramDir();
  QString programDir, configDir;
  bool done = false;
  GlobalVar->GetAppDirs(programDir, configDir, done);
  return configDir;
}

}  // namespace

// The order matters: the file name and LangFolder must be set before DetectLanguage reads the
// language file, and CurrentLcid must be settled before texts are loaded from its section.
// Starting with an empty table means Text has no null pointer to handle.
TConstLangV::TConstLangV() : texts_(std::make_shared<const TextTable>()) {
  GetStartupLanguageSwitch();
  InitMainLangFileName();
  LangFolder = ProgramFolder();
  DetectLanguage();
  LoadLangStrings();  // the library is not bound yet: every text comes from the files
  // Filled in KnownLanguages order, as ReadDisplayNames fills LangDisplayNames, so one index means
  // the same language in both lists.
  for (const KnownLanguage& language : KnownLanguages()) LcidTexts << QString::fromLatin1(language.lcid);
  ReadDisplayNames();
  PortTypeWords = {QStringLiteral("USB"), QStringLiteral("COM"), QStringLiteral("LPT"), QStringLiteral("ETH")};
  BindLangDll();
  LangInit();
  ApplyLanguageToDll();
}

// The library's own clean-up has to run while it is still loaded.
TConstLangV::~TConstLangV() {
  LangUnInit();
  FreeLangDll();
}

// Holds the lock just long enough to copy the shared pointer. The copy keeps that table alive
// during the lookup even if a reload replaces it meanwhile; an unknown key gives an empty text.
QString TConstLangV::Text(const QString& key) const {
  std::shared_ptr<const TextTable> texts;
  {
    std::lock_guard lock(textsLock_);
    texts = texts_;
  }
  return texts->value(key);
}

// --- readers ---

QString TConstLangV::LangFilePath(const QString& fileName, const QString& section) const {
  return LangFilePathRule(LangFolder, fileName, section, MainLangFile, CurrentLcid);
}

QString TConstLangV::ReadLangString(const QString& fileName, const QString& section, const QString& key) const {
  return ReadLangValue(LangFilePath(fileName, section), section, key);
}

QString TConstLangV::ReadCurLangString(const QString& key) const {
  return ReadLangString(MainLangFile, CurrentLcid, key);
}

QString TConstLangV::ReadLangStringViaDll(const QString& fileName, const QString& section, const QString& key) {
  if (dll_.HasReadIni()) return dll_.LangReadIni(fileName, section, key);
  return ReadLangString(fileName, section, key);
}

// The library is used only if the entry asks for it and its read function is bound; otherwise the
// caller's reader, shared across a whole load, takes the text from the file.
QString TConstLangV::ReadVia(LangFileReader& reader, const QString& key, bool viaLibrary) {
  if (viaLibrary && dll_.HasReadIni()) return dll_.LangReadIni(MainLangFile, CurrentLcid, key);
  return reader.Read(LangFilePath(MainLangFile, CurrentLcid), CurrentLcid, key);
}

QString TConstLangV::ReadLanguageCollect(const QString& key) const {
  return ReadLangString(MainLangFile, QLatin1String(kLanguageCollectSection), key);
}

// --- shared texts ---

void TConstLangV::LoadLangStrings() {
  LangFileReader reader;
  auto texts = std::make_shared<TextTable>();
  for (const QString& key : kMsgTitleKeys) texts->insert(key, ReadVia(reader, key, false));
  for (const SharedTextKey& entry : SharedTextKeys()) {
    const QString text = ReadVia(reader, entry.key, entry.viaLibrary);
    // Placeholders are adjusted once at load time, so Text can hand out the stored string as it
    // is.
    texts->insert(entry.key, ApplyPlaceholderRule(PlaceholderRuleFor(entry.key), text));
  }
  std::lock_guard lock(textsLock_);
  texts_ = std::move(texts);
}

void TConstLangV::LoadMsgTitles() {
  LangFileReader reader;
  std::shared_ptr<const TextTable> current;
  {
    std::lock_guard lock(textsLock_);
    current = texts_;
  }
  // Published tables are never edited, because readers may be using them without the lock; the two
  // titles are replaced in a copy.
  auto texts = std::make_shared<TextTable>(*current);
  for (const QString& key : kMsgTitleKeys) texts->insert(key, ReadVia(reader, key, false));
  std::lock_guard lock(textsLock_);
  texts_ = std::move(texts);
}

void TConstLangV::ReadDisplayNames() {
  LangFileReader reader;
  const QString global = QLatin1String(kGlobalSection);
  for (const KnownLanguage& language : KnownLanguages())
    LangDisplayNames << reader.Read(LangFilePath(MainLangFile, global), global,
                                    QString::fromLatin1(language.displayNameKey));
}

// --- language choice ---

QString TConstLangV::GetStartupLanguageSwitch() {
  // The argument is examined once. Without a recognised switch CurrentLcid stays empty here, which
  // lets DetectLanguage fall back on the system language.
  if (!SwitchRead) {
    SwitchLcid = LcidForStartupSwitch(FirstArgument());
    if (!SwitchLcid.isEmpty()) CurrentLcid = SwitchLcid;
    SwitchRead = true;
  }
  return SwitchLcid;
}

void TConstLangV::InitMainLangFileName() {
  if (MainLangFileSet) return;
  MainLangFile = QLatin1String(kMainLangFile);
  MainLangFileSet = true;
}

// Later steps outrank earlier ones: switch or system language, debug override, list check,
// FirstLanguageID, then the saved setting. For example, system language 1031 with a list of
// "1033,2052" falls back to DefaultLanguageID, say 1033, and a saved 2052 then replaces that. The
// result is kept, so later calls don't read the file again.
QString TConstLangV::DetectLanguage() {
  if (LanguageDetected) return DetectedLcid;
  const int langId = MapSystemLangId(platform::SystemDefaultLangId());
  if (CurrentLcid.isEmpty()) CurrentLcid = QString::number(langId);
  if (DebugModeOn()) CurrentLcid = QStringLiteral("1049");
  // A plain substring test, as the language file's list has always been read.
  if (!ReadLanguageCollect(QStringLiteral("List")).contains(CurrentLcid))
    CurrentLcid = DebugModeOn() ? QStringLiteral("2052") : ReadLanguageCollect(QStringLiteral("DefaultLanguageID"));
  const QString first = ReadLanguageCollect(QStringLiteral("FirstLanguageID"));
  if (!first.isEmpty()) CurrentLcid = first;
  const QString saved = ReadLanguageCollect(QStringLiteral("SettingLanagueId"));
  if (!saved.isEmpty()) CurrentLcid = saved;
  DetectedLcid = CurrentLcid;
  LanguageDetected = true;
  return DetectedLcid;
}

bool TConstLangV::SaveSettingLanguage(const QString& lcid, const QString& name) {
  return SaveLanguageSetting(MainLangFile, lcid, name);
}

// --- language library ---

void TConstLangV::BindLangDll() {
  // The two parts are joined as they stand, so one of them must supply the separator.
  LangDllPath = ProgramFolder() + QLatin1String(kLangLibraryPath);
  dll_.Bind(LangDllPath);
}

void TConstLangV::LangInit() { dll_.LangInit(); }
void TConstLangV::LangUnInit() { dll_.LangUnInit(); }
void TConstLangV::LangSetLanguageID(const QString& lcid) { dll_.LangSetLanguageID(lcid); }
void TConstLangV::LangSetLanguageFN_FullName(const QString& path) { dll_.LangSetLanguageFN_FullName(path); }

void TConstLangV::ApplyLanguageToDll() {
  LangSetLanguageID(CurrentLcid);
  const QString path = LangFilePath(MainLangFile, CurrentLcid);
  // The ID is always passed on, but the path only when the file exists.
  if (QFileInfo::exists(path)) LangSetLanguageFN_FullName(path);
}

void TConstLangV::FreeLangDll() { dll_.Unload(); }
