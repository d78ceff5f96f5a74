#pragma once
// SharedTexts: the current UI language and the texts of it that many windows,
// value lists and workers share. It decides the language once at start, loads
// every shared text from the language files (most of them through the optional
// language library once it is bound) and loads them again on a language change.
//
// The shared texts are kept as one table keyed by language key: Text("msgSSC").
// A reload swaps in a new table, so a worker reading a text while the language
// changes gets either the old or the new text, never a torn one.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

#include "core/LanguageLibrary.h"

namespace platform {
class IniFile;
}

namespace core {

class LangFileReader;

class SharedTexts {
 public:
  SharedTexts();
  ~SharedTexts();
  SharedTexts(const SharedTexts&) = delete;
  SharedTexts& operator=(const SharedTexts&) = delete;

  // --- language choice ---
  QString langFolder;  // folder of the language files, trailing '/'
  bool switchRead = false;
  QString currentLcid;
  QString switchLcid;
  QString mainLangFile;
  bool mainLangFileSet = false;
  bool languageDetected = false;
  QString detectedLcid;

  // --- fixed lists, set at creation only ---
  QStringList lcidTexts;         // the ten known LCIDs
  QStringList langDisplayNames;  // their display names from [Global], same order
  const QString textOn = QStringLiteral("ON");
  const QString textOff = QStringLiteral("OFF");

  // --- language library ---
  QString langDllPath;
  LanguageLibrary& LangDll() { return dll_; }

  // The current language's text of a shared key; empty for a key it does not hold.
  QString Text(const QString& key) const;
  // Replaces every shared text by the current language's (GUI thread only).
  void LoadLangStrings();
  // The same, unless the table already holds what a load would read: the same
  // language from the same file, unchanged on disk, and no text through the
  // library, then or now (the library may answer differently once bound).
  void LoadLangStringsIfStale();

  QString LangFilePath(const QString& fileName, const QString& section) const;
  QString ReadLangString(const QString& fileName, const QString& section, const QString& key) const;
  QString ReadCurLangString(const QString& key) const;
  // Through the library's LangReadIni when it is bound, else from the files.
  QString ReadLangStringViaDll(const QString& fileName, const QString& section, const QString& key);

  QString GetStartupLanguageSwitch();
  void SetCurrentLcid(const QString& lcid) { currentLcid = lcid; }
  void InitMainLangFileName();
  QString DetectLanguage();
  // Saves the user's choice for the next start; false when it cannot be
  // written, with the file and why in Refusal (when given).
  bool SaveSettingLanguage(const QString& lcid, const QString& name, QString* refusal = nullptr);
  static QString GetTestSuffix() { return QStringLiteral("(TEST)"); }

  void BindLangDll();
  void LangInit();
  void LangUnInit();
  void LangSetLanguageID(const QString& lcid);
  void LangSetLanguageFN_FullName(const QString& path);
  void ApplyLanguageToDll();
  void FreeLangDll();

 private:
  using TextTable = QHash<QString, QString>;
  // Path: the main language file's path for the current language (one per loading).
  QString ReadVia(LangFileReader& reader, const QString& path, const QString& key, bool viaLibrary);
  QString ReadLanguageCollect(const QString& key) const;
  void ReadDisplayNames();

  // Where the table's texts were read from.
  struct LoadedFrom {
    QString path;
    QString lcid;
    bool viaLibrary = true;
    std::shared_ptr<const platform::IniFile> file;  // the cached view, replaced when the file changes
  };
  bool Matches(const LoadedFrom& source) const;
  LoadedFrom CurrentSource() const;

  LanguageLibrary dll_;
  LoadedFrom loadedFrom_;
  mutable std::mutex textsLock_;
  std::shared_ptr<const TextTable> texts_;
};

// The context's shared text of a key, or empty while it holds no SharedTexts.
QString SharedText(const QString& key);

}  // namespace core
