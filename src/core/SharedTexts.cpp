/*
 * Loads the UI texts of the language in force into one table and hands them out by key. The
 * constructor keeps a strict order: start-up switch, file name and folder, choice of language, a
 * first load from the files, and only then the language library. A load builds a new table and
 * swaps it in under textsLock_, while Text goes on reading the old one. LoadLangStringsIfStale
 * repeats a load only when its recorded source no longer matches. The program environment should
 * be in the context beforehand, as it supplies the folder and debug mode.
 */
#include "core/SharedTexts.h"

#include <QFileInfo>

#include "core/AppContext.h"
#include "core/LanguageFiles.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTextKeys.h"
#include "core/StartSwitches.h"
#include "platform/IniFile.h"
#include "platform/AppPaths.h"
#include "platform/SystemLanguage.h"

namespace core {

QString SharedText(const QString& key) {
  const SharedTexts* texts = Context().Find<SharedTexts>();
  return texts != nullptr ? texts->Text(key) : QString();
}

namespace {

// Both keys also stand in group A, so a load reads them twice from the same file.
const QString kMsgTitleKeys[] = {QStringLiteral("_MSG_Title_Message"), QStringLiteral("_MSG_Title_Error")};

QString ProgramFolder() {
  ProgramEnvironment* environment = Context().Find<ProgramEnvironment>();
  if (environment == nullptr) return platform::paths::ProgramDir();
  QString programDir, configDir;
  bool done = false;
  environment->GetAppDirs(programDir, configDir, done);
  return configDir;
}

}  // namespace

// The table starts empty and not null, so Text can look a key up even before the first load.
SharedTexts::SharedTexts() : texts_(std::make_shared<const TextTable>()) {
  GetStartupLanguageSwitch();
  InitMainLangFileName();
  langFolder = ProgramFolder();
  DetectLanguage();
  LoadLangStrings();  // the library is not bound yet: every text comes from the files
  for (const KnownLanguage& language : KnownLanguages()) lcidTexts << QString::fromLatin1(language.lcid);
  ReadDisplayNames();
  BindLangDll();
  LangInit();
  ApplyLanguageToDll();
}

SharedTexts::~SharedTexts() {
  // The library's closing call has to run while it is still loaded, so it comes before the unload.
  LangUnInit();
  FreeLangDll();
}

QString SharedTexts::Text(const QString& key) const {
  std::shared_ptr<const TextTable> texts;
  {
    // The lock covers only the copy of the pointer. A published table is not changed again, so the
    // lookup needs no lock, and the copy keeps the table alive if a load swaps it meanwhile.
    std::lock_guard lock(textsLock_);
    texts = texts_;
  }
  return texts->value(key);
}

// --- readers ---

QString SharedTexts::LangFilePath(const QString& fileName, const QString& section) const {
  return LangFilePathRule(langFolder, fileName, section, mainLangFile, currentLcid);
}

QString SharedTexts::ReadLangString(const QString& fileName, const QString& section, const QString& key) const {
  return ReadLangValue(LangFilePath(fileName, section), section, key);
}

QString SharedTexts::ReadCurLangString(const QString& key) const {
  return ReadLangString(mainLangFile, currentLcid, key);
}

QString SharedTexts::ReadLangStringViaDll(const QString& fileName, const QString& section, const QString& key) {
  if (dll_.HasReadIni()) return dll_.LangReadIni(fileName, section, key);
  return ReadLangString(fileName, section, key);
}

QString SharedTexts::ReadVia(LangFileReader& reader, const QString& path, const QString& key, bool viaLibrary) {
  // Once the library's reader is bound, reader and path go unused: the library gets the bare file
  // name, with the language ID as section.
  if (viaLibrary && dll_.HasReadIni()) return dll_.LangReadIni(mainLangFile, currentLcid, key);
  return reader.Read(path, currentLcid, key);
}

QString SharedTexts::ReadLanguageCollect(const QString& key) const {
  return ReadLangString(mainLangFile, QLatin1String(kLanguageCollectSection), key);
}

// --- shared texts ---

void SharedTexts::LoadLangStrings() {
  LangFileReader reader;
  const QString path = LangFilePath(mainLangFile, currentLcid);
  auto texts = std::make_shared<TextTable>();
  const auto keys = SharedTextKeys();
  texts->reserve(qsizetype(std::size(kMsgTitleKeys)) + qsizetype(keys.size()));  // one table, no regrowth
  for (const QString& key : kMsgTitleKeys) texts->insert(key, ReadVia(reader, path, key, false));
  for (const SharedTextKey& entry : keys) {
    const QString text = ReadVia(reader, path, entry.key, entry.viaLibrary);
    texts->insert(entry.key, ApplyPlaceholderRule(PlaceholderRuleFor(entry.key), text));
  }
  loadedFrom_ = CurrentSource();
  std::lock_guard lock(textsLock_);
  texts_ = std::move(texts);
}

void SharedTexts::LoadLangStringsIfStale() {
  if (!Matches(loadedFrom_)) LoadLangStrings();
}

SharedTexts::LoadedFrom SharedTexts::CurrentSource() const {
  const QString path = LangFilePath(mainLangFile, currentLcid);
  return {path, currentLcid, dll_.HasReadIni(), platform::CachedIni(path)};
}

bool SharedTexts::Matches(const LoadedFrom& source) const {
  // Texts that came through the library, or a library reader bound now, never count as fresh. The
  // constructor's load from the files is therefore repeated at the first stale check after a
  // reader is bound.
  if (source.viaLibrary || dll_.HasReadIni() || source.lcid != currentLcid) return false;
  const LoadedFrom now = CurrentSource();
  return now.path == source.path && now.file == source.file;
}

void SharedTexts::ReadDisplayNames() {
  LangFileReader reader;
  const QString global = QLatin1String(kGlobalSection);
  for (const KnownLanguage& language : KnownLanguages())
    langDisplayNames << reader.Read(LangFilePath(mainLangFile, global), global,
                                    QString::fromLatin1(language.displayNameKey));
}

// --- language choice ---

QString SharedTexts::GetStartupLanguageSwitch() {
  if (!switchRead) {
    switchLcid = LcidForStartupSwitch(Switches().FirstArgument());
    if (!switchLcid.isEmpty()) currentLcid = switchLcid;
    switchRead = true;
  }
  return switchLcid;
}

void SharedTexts::InitMainLangFileName() {
  if (mainLangFileSet) return;
  mainLangFile = QLatin1String(kMainLangFile);
  mainLangFileSet = true;
}

// Later steps override earlier ones: the system language (only without a switch), 1049 in debug
// mode, the fallback when List lacks the ID, FirstLanguageID, then the saved setting. With 1031
// not in List, a default of 1033 and 2052 saved, the result is 2052. The last two are not checked
// against List.
QString SharedTexts::DetectLanguage() {
  if (languageDetected) return detectedLcid;
  const int langId = MapSystemLangId(platform::SystemDefaultLangId());
  const bool debug = EnvironmentDebugMode();
  if (currentLcid.isEmpty()) currentLcid = QString::number(langId);
  if (debug) currentLcid = QStringLiteral("1049");
  // A plain substring test, as the language file's list has always been read.
  if (!ReadLanguageCollect(QStringLiteral("List")).contains(currentLcid))
    currentLcid = debug ? QStringLiteral("2052") : ReadLanguageCollect(QStringLiteral("DefaultLanguageID"));
  const QString first = ReadLanguageCollect(QStringLiteral("FirstLanguageID"));
  if (!first.isEmpty()) currentLcid = first;
  const QString saved = ReadLanguageCollect(QStringLiteral("SettingLanagueId"));
  if (!saved.isEmpty()) currentLcid = saved;
  detectedLcid = currentLcid;
  languageDetected = true;
  return detectedLcid;
}

bool SharedTexts::SaveSettingLanguage(const QString& lcid, const QString& name, QString* refusal) {
  return SaveLanguageSetting(mainLangFile, lcid, name, refusal);
}

// --- language library ---

void SharedTexts::BindLangDll() {
  // The parts are joined as they are, so the folder must end with "/".
  langDllPath = ProgramFolder() + QLatin1String(kLangLibraryPath);
  dll_.Bind(langDllPath);
}

void SharedTexts::LangInit() { dll_.LangInit(); }
void SharedTexts::LangUnInit() { dll_.LangUnInit(); }
void SharedTexts::LangSetLanguageID(const QString& lcid) { dll_.LangSetLanguageID(lcid); }
void SharedTexts::LangSetLanguageFN_FullName(const QString& path) { dll_.LangSetLanguageFN_FullName(path); }

void SharedTexts::ApplyLanguageToDll() {
  LangSetLanguageID(currentLcid);
  const QString path = LangFilePath(mainLangFile, currentLcid);
  // The language ID is passed on in any case, the path only when that file exists.
  if (QFileInfo::exists(path)) LangSetLanguageFN_FullName(path);
}

void SharedTexts::FreeLangDll() { dll_.Unload(); }

}  // namespace core
