#pragma once
// Binding of the optional companion language library. Every wrapper does
// nothing (or answers "not answered") when the library or its entry point is
// missing, silently.
#include <QLibrary>
#include <QString>
#include <memory>

#include "core/PrtLangApi.h"

namespace core {

class LanguageLibrary {
 public:
  LanguageLibrary();
  ~LanguageLibrary();
  LanguageLibrary(const LanguageLibrary&) = delete;
  LanguageLibrary& operator=(const LanguageLibrary&) = delete;

  // Loads the library at an absolute path and looks up the six entry points;
  // false when the file is missing or cannot be loaded.
  bool Bind(const QString& libraryPath);
  void Unload();
  bool IsBound() const;
  bool HasReadIni() const { return readIni_ != nullptr; }
  bool HasGet() const { return get_ != nullptr; }

  void LangInit();
  void LangUnInit();
  void LangSetLanguageID(const QString& lcid);
  void LangSetLanguageFN_FullName(const QString& path);
  // The library's text for Key; a key longer than the buffer is cut to fit.
  // Empty when the entry point is missing or the library leaves the buffer empty.
  QString LangReadIni(const QString& fileName, const QString& section, const QString& key);

 private:
  void ClearEntries();

  std::unique_ptr<QLibrary> library_;
  LangInitFn init_ = nullptr;
  LangUnInitFn unInit_ = nullptr;
  LangSetLanguageIDFn setLanguageId_ = nullptr;
  LangSetLanguageFN_FullNameFn setLanguageFile_ = nullptr;
  LangGetFn get_ = nullptr;
  LangReadIniFn readIni_ = nullptr;
};

}  // namespace core
