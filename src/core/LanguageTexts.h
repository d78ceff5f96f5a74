#pragma once
// The current language's texts read straight from the language files in the
// program folder, by CurrentLanguage (its LCID, file name and folder).
#include <QString>
#include <memory>
#include <optional>

#include "core/Notice.h"

namespace core {

class LangFileReader;
struct CurrentLanguage;
class LangPassReader;

// Logic is handed the language it speaks; the forms without one read the
// context's current language, for the window glue.

// One text of Section in FileName, by the language files' path rule; empty when missing.
QString LangReadString(const CurrentLanguage& language, const QString& fileName, const QString& section,
                       const QString& ident);
QString LangReadString(const QString& fileName, const QString& section, const QString& ident);
// One text of the language's section of the main file (captions, messages).
QString LangCurrentText(const CurrentLanguage& language, const QString& ident);
inline QString LangCurrentText(const CurrentLanguage& language, const char* ident) {
  return LangCurrentText(language, QString::fromLatin1(ident));
}
QString LangCurrentText(const QString& ident);
inline QString LangCurrentText(const char* ident) { return LangCurrentText(QString::fromLatin1(ident)); }
// While one lives, the current language's texts that the GUI thread reads
// share one reader: the language file is checked and parsed once for the pass
// (a window's language step reads hundreds of texts) instead of once per text.
// A file changed on disk is seen from the next pass on. Passes nest; the
// outermost one serves. Workers keep reading afresh.
class LangReadPass {
 public:
  LangReadPass();
  ~LangReadPass();
  LangReadPass(const LangReadPass&) = delete;
  LangReadPass& operator=(const LangReadPass&) = delete;

 private:
  CurrentLanguage& language_;
  std::unique_ptr<LangPassReader> reader_;  // empty when an outer pass serves
};

// One text of the [Global] section of the main file (version, display names, ...).
QString LangGlobalText(const CurrentLanguage& language, const QString& ident);
QString LangGlobalText(const QString& ident);
// The common message text Language holds for Key ("_MSG_Title_Error",
// "_Err_WriteData", ...), as loaded (empty when not loaded); nullopt for a key
// that is no common message text. Lets a notice's keys read the same texts the
// language object gives its holder.
std::optional<QString> CommonText(const CurrentLanguage& language, const QString& key);
// How a notice's keys read against Language: its common message texts, else
// the text of its section of the main file. Language must outlive the lookup.
TextLookup NoticeTexts(const CurrentLanguage& language);
// Fills the common message texts of Language for its LCID.
void LoadCommonMessageTexts(CurrentLanguage& language);
void LoadCommonMessageTexts();
// A caption and its text as one line of a list ("Heat adjustment: Cannot read
// data from the printer."): the caption without a colon at its end, the
// language's "_CaptionSeparator" (": " when the language has none), the text.
QString CaptionAndText(const CurrentLanguage& language, const QString& caption, const QString& text);
QString CaptionAndText(const QString& caption, const QString& text);
// A caption as the name of its field in a message: trimmed, without a colon at its end.
QString CaptionName(const QString& caption);
// The language text "msgASCIIFileName" when Name holds a blank or a character above 255.
QString CheckFileNameAscii(const CurrentLanguage& language, const QString& name);
QString CheckFileNameAscii(const QString& name);
// The message for a text that is no whole number ("Lang_Err_NotWholeNumber"
// with the text in its place; the platform's wording when the key is missing).
QString NotWholeNumberText(const CurrentLanguage& language, const QString& text);
QString NotWholeNumberText(const QString& text);

}  // namespace core
