#pragma once
// Keyboard filters of the input fields: true when the typed character is
// accepted. Backspace (8) passes the letter and digit filter.
#include <QChar>

namespace program {

bool IsLetterOrDigitKey(QChar key);
inline bool IsImportKey(QChar key) { return IsLetterOrDigitKey(key); }
// Anything but the characters that break an INI line or a command: '"', ';', '[' and ']'.
bool IsNameChar(QChar key);
inline bool IsBtNameKey(QChar key) { return IsNameChar(key); }

}  // namespace program
