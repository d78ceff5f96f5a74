#pragma once
// Small edits of texts: padding, trimming, replacing and filling message templates.
#include <QString>
#include <QStringList>

namespace core {

QString PadLeftZeros(const QString& text, int len);
QString PadRightTo(const QString& text, int len, const QString& fill);
QString TrimNulChars(const QString& text);
// A message template with its "%s" and "%d" placeholders replaced in order by
// Args ("%%" gives "%"); placeholders without an argument stay as written.
QString FormatPercent(const QString& format, const QStringList& args);
QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText);
QString ReplaceText(const QString& text, const QString& oldText, const QString& newText, bool all, bool ignoreCase);
// Upper case letter by letter, as a printer's stored names take it: a letter
// whose capital is no single character of Latin-1 (ß, µ, ÿ) stays as it is,
// so the name keeps its length and its bytes in the code page.
QString NameUpper(const QString& text);

}  // namespace core
