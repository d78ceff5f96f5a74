// The context's current language and the language texts read in it: the forms
// the composition root, the window glue and the tests use; logic is handed
// the language instead.
#include "core/CurrentLanguage.h"

#include "core/AppContext.h"
#include "core/LanguageTexts.h"

namespace core {

CurrentLanguage& Language() { return Context().Get<CurrentLanguage>(); }

QString LangReadString(const QString& fileName, const QString& section, const QString& ident) {
  return LangReadString(Language(), fileName, section, ident);
}

QString LangCurrentText(const QString& ident) { return LangCurrentText(Language(), ident); }

QString LangGlobalText(const QString& ident) { return LangGlobalText(Language(), ident); }

void LoadCommonMessageTexts() { LoadCommonMessageTexts(Language()); }

QString CaptionAndText(const QString& caption, const QString& text) {
  return CaptionAndText(Language(), caption, text);
}

QString CheckFileNameAscii(const QString& name) { return CheckFileNameAscii(Language(), name); }

QString NotWholeNumberText(const QString& text) { return NotWholeNumberText(Language(), text); }

}  // namespace core
