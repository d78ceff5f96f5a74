/*
 * Loads a companion library from one exact path and forwards calls to the entry points found in
 * it. Bind fills the function pointers, each wrapper tests its own pointer before calling, and
 * Unload clears them all. LangUnInit reaches the library only while it is bound, so it has to be
 * called before Unload or destruction.
 */
#include "core/LanguageLibrary.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace core {

namespace {

// The cast is unchecked: Fn must match the exported function's real signature and calling
// convention. A name that is not found gives null.
template <typename Fn>
Fn Resolve(QLibrary& library, const char* name) {
  return reinterpret_cast<Fn>(library.resolve(name));
}

}  // namespace

LanguageLibrary::LanguageLibrary() = default;

LanguageLibrary::~LanguageLibrary() { Unload(); }

bool LanguageLibrary::Bind(const QString& libraryPath) {
  // The old library goes first, so a failed Bind leaves the object unbound.
  Unload();
  // Only the named file is loaded: a missing file must not send the loader
  // searching other folders for a library of that name.
  if (!QFileInfo(libraryPath).isFile()) return false;
  auto library = std::make_unique<QLibrary>(libraryPath);
  if (!library->load()) return false;
  init_ = Resolve<LangInitFn>(*library, "LangInit");
  unInit_ = Resolve<LangUnInitFn>(*library, "LangUnInit");
  setLanguageId_ = Resolve<LangSetLanguageIDFn>(*library, "LangSetLanguageID");
  setLanguageFile_ = Resolve<LangSetLanguageFN_FullNameFn>(*library, "LangSetLanguageFN_FullName");
  get_ = Resolve<LangGetFn>(*library, "LangGet");
  readIni_ = Resolve<LangReadIniFn>(*library, "LangReadIni");
  // Stored only after a successful load, so IsBound can be true while some entry points are null.
  library_ = std::move(library);
  return true;
}

void LanguageLibrary::ClearEntries() {
  init_ = nullptr;
  unInit_ = nullptr;
  setLanguageId_ = nullptr;
  setLanguageFile_ = nullptr;
  get_ = nullptr;
  readIni_ = nullptr;
}

void LanguageLibrary::Unload() {
  // Pointers are cleared before the unload, so none is left pointing into code that is gone.
  ClearEntries();
  if (library_) library_->unload();
  library_.reset();
}

bool LanguageLibrary::IsBound() const { return library_ != nullptr; }

void LanguageLibrary::LangInit() {
  if (init_) init_();
}

void LanguageLibrary::LangUnInit() {
  if (unInit_) unInit_();
}

void LanguageLibrary::LangSetLanguageID(const QString& lcid) {
  if (setLanguageId_) setLanguageId_(reinterpret_cast<const char16_t*>(lcid.utf16()));
}

void LanguageLibrary::LangSetLanguageFN_FullName(const QString& path) {
  if (setLanguageFile_) setLanguageFile_(reinterpret_cast<const char16_t*>(path.utf16()));
}

QString LanguageLibrary::LangReadIni(const QString& fileName, const QString& section, const QString& key) {
  if (!readIni_) return {};
  std::array<char16_t, kLangTextBuffer> keyBuffer{};
  std::array<char16_t, kLangTextBuffer> valueBuffer{};
  // One place is held back, so the zero-filled buffer still ends in a terminator after the longest
  // copy.
  const qsizetype keyLength = std::min<qsizetype>(key.size(), kLangTextBuffer - 1);
  std::copy_n(reinterpret_cast<const char16_t*>(key.utf16()), keyLength, keyBuffer.begin());
  readIni_(reinterpret_cast<const char16_t*>(fileName.utf16()), reinterpret_cast<const char16_t*>(section.utf16()),
           keyBuffer.data(), valueBuffer.data(), kLangTextBuffer);
  // A library that fills the whole buffer without a terminator is read up to its end.
  const auto end = std::find(valueBuffer.begin(), valueBuffer.end(), u'\0');
  return QString::fromUtf16(valueBuffer.data(), end - valueBuffer.begin());
}

}  // namespace core
