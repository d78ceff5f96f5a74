#pragma once
// Numbers written as texts.
#include <QString>

namespace core {

// Decimal text with '.' whatever the locale; the first bad character ends the number.
double TextToFloat(const QString& text);
// "1234567" gives "1,234,567"; on failure ErrText says why and Result is empty.
void FormatThousands(const QString& text, QString& errText, QString& result);
// Text as a locale formatted it, with every digit written 0-9: the separators
// follow the user's locale, the digits stay the ones the printer's figures use.
QString WithAsciiDigits(QString text);

}  // namespace core
