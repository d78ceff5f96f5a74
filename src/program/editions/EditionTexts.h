#pragma once
// The rule behind the edition's UseX/X field pairs: a use-flag of 1 means the
// edition's own value applies, any other the language file's. The language is
// read only when it is needed, since every language read is logged.
#include <QString>
#include <utility>

namespace core {
struct CurrentLanguage;
}

namespace program {

class Edition;

// `own` where `useFlag` is 1; otherwise what `languageValue()` returns, which
// is called only then.
template <typename T, typename LanguageValue>
T OwnOrLanguage(int useFlag, const T& own, LanguageValue&& languageValue) {
  if (useFlag == 1) return own;
  return T(std::forward<LanguageValue>(languageValue)());
}

// The edition's own version text when it uses one, else the language file's
// "_Version" of [Global] in Language; no edition counts as none set.
QString VersionText(const core::CurrentLanguage& language, const Edition* edition);

}  // namespace program
