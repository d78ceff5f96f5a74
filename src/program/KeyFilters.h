#pragma once
// Keyboard filters of the input fields: true when the typed character is
// accepted. Backspace (8) passes the letter, digit and hex filters.
#include <QChar>

namespace program {

bool IsLetterOrDigitKey(QChar key);
inline bool IsImportKey(QChar key) { return IsLetterOrDigitKey(key); }
inline bool IsIntelligentVarKey(QChar key) { return IsLetterOrDigitKey(key); }
bool IsHexKey(QChar key);
// Anything but the characters that break an INI line or a command: '"', ';', '[' and ']'.
bool IsNameChar(QChar key);
inline bool IsBtNameKey(QChar key) { return IsNameChar(key); }

}  // namespace program
