/*
 * Looks UI texts up by key, trying one source after another.
 */
#include "config_pages/LangTexts.h"

#include "core/CurrentLanguage.h"
#include "core/LanguageTexts.h"
#include "core/SharedTexts.h"
#include "core/TextEdits.h"

namespace config {

QString LangText(const QString& key) {
  // The shared text wins; an empty one counts as missing and falls back to the language file.
  const QString shared = core::SharedText(key);
  return shared.isEmpty() ? core::LangCurrentText(key) : shared;
}

QString NoticeKeyText(const QString& key) {
  if (const auto common = core::CommonText(core::Language(), key)) return *common;
  return LangText(key);
}

QString LangFormat(const QString& key, const QStringList& args) { return core::FormatPercent(LangText(key), args); }

}  // namespace config
