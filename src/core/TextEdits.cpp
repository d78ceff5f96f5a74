/*
 * Edits texts by value: the arguments stay unchanged and each function returns its result.
 */
#include "core/TextEdits.h"

namespace core {

QString PadLeftZeros(const QString& text, int len) {
  // Pads but never cuts: "7" to length 3 gives "007", while "1234" stays whole.
  return text.size() >= len ? text : QString(len - text.size(), u'0') + text;
}

QString PadRightTo(const QString& text, int len, const QString& fill) {
  // An empty fill would keep the loop below from ever ending. Whole fills are added, so "ab" to
  // length 5 with "xy" gives the six characters "abxyxy".
  if (fill.isEmpty()) return text;
  QString result = text;
  while (result.size() < len) result += fill;
  return result;
}

QString TrimNulChars(const QString& text) {
  // Only the NULs at both ends go; those between other characters stay.
  qsizetype start = 0, end = text.size();
  while (start < end && text[start] == QChar(0)) ++start;
  while (end > start && text[end - 1] == QChar(0)) --end;
  return text.mid(start, end - start);
}

QString FormatPercent(const QString& format, const QStringList& args) {
  QString out;
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    const QChar following = i + 1 < format.size() ? format[i + 1] : QChar();
    if (c == u'%' && following == u'%') {
      out += u'%';
      ++i;
    } else if (c == u'%' && (following == u's' || following == u'd') && next < args.size()) {
      // The argument goes straight to the output and is not scanned again, so a "%s" inside it
      // stays as text.
      out += args[next++];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

QString ReplaceFirst(const QString& text, const QString& oldText, const QString& newText) {
  const qsizetype at = text.indexOf(oldText, 0, Qt::CaseSensitive);
  // An empty search text is found at position 0, so it needs its own test to leave the text alone.
  if (at < 0 || oldText.isEmpty()) return text;
  QString result = text;
  result.replace(at, oldText.size(), newText);
  return result;
}

QString ReplaceText(const QString& text, const QString& oldText, const QString& newText, bool all,
                                 bool ignoreCase) {
  const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  if (oldText.isEmpty()) return text;
  if (all) return QString(text).replace(oldText, newText, cs);
  const qsizetype at = text.indexOf(oldText, 0, cs);
  return at < 0 ? text : QString(text).replace(at, oldText.size(), newText);
}

QString NameUpper(const QString& text) {
  QString upper = text;
  for (QChar& c : upper) {
    const QChar capital = c.toUpper();
    // Letters beyond Latin-1 also stay as they are, since their capitals lie above 0xFF too.
    if (capital.unicode() <= 0xFF) c = capital;
  }
  return upper;
}

}  // namespace core
