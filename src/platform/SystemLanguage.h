#pragma once
// The system's UI language as a Windows language id (LANGID), which the
// language files and the language choice speak. On Linux it comes from the
// user's locale through a table of locale names.
#include <QString>

namespace platform {

// Language id of a locale name such as "zh_CN" or "es_MX" (an encoding or
// modifier suffix is ignored). A country not in the table falls back to the
// language's main id; an unknown language (and "C") gives 1033, US English.
int LangIdForLocaleName(const QString& localeName);

// The language id of the user's locale, or of the override when one is set.
int SystemDefaultLangId();

// Tests set the locale name the system language is taken from; an empty text
// restores the user's locale.
void SetSystemLocaleOverride(const QString& localeName);

}  // namespace platform
