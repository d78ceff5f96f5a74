/*
 * Picks the version text to show, passing the language lookup as a lambda so that it runs only
 * when the edition has no version of its own.
 */
#include "program/editions/EditionTexts.h"

#include "core/LanguageTexts.h"
#include "program/editions/Edition.h"

namespace program {

QString VersionText(const core::CurrentLanguage& language, const Edition* edition) {
  const auto languageVersion = [&language] { return core::LangGlobalText(language, QStringLiteral("_Version")); };
  if (edition == nullptr) return languageVersion();
  return OwnOrLanguage(edition->UseVersion, edition->Version, languageVersion);
}

}  // namespace program
