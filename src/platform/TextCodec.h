#pragma once
// Conversions between the program's UTF-16 texts and the byte encodings the
// printers and legacy files use. "Ansi" is the configured ANSI code page
// (Windows-1252 unless the platform settings name another). Characters that an
// encoding cannot hold become '?', as the platform's substitute character.
#include <QByteArray>
#include <QString>

namespace platform {

enum class CodePage { Ansi, Cp866, Cp855, Cp1251, Cp932, Cp936, Utf8 };

QByteArray Encode(const QString& text, CodePage cp);
QString Decode(const QByteArray& bytes, CodePage cp);

inline QByteArray ToAnsi(const QString& text) { return Encode(text, CodePage::Ansi); }
inline QString FromAnsi(const QByteArray& bytes) { return Decode(bytes, CodePage::Ansi); }
// Every character of Text has its byte in the ANSI code page (none would
// become the substitute character).
inline bool AnsiCanHold(const QString& text) { return FromAnsi(ToAnsi(text)) == text; }

// The iconv name of the ANSI code page, e.g. "WINDOWS-1252".
QByteArray AnsiCodePageName();
void SetAnsiCodePageName(const QByteArray& iconvName);

}  // namespace platform
