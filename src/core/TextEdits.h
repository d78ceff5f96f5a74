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

}  // namespace core
