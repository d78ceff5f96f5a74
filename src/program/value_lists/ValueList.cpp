/*
 * Builds and searches value lists kept as plain "token=caption" lines. AddLine joins the two
 * halves and the searches split each line again through LineToken and LineCaption, so the split
 * rule lives in those two alone. The pair lookups do the same job over two parallel arrays and
 * share FindInPair.
 */
#include "program/value_lists/ValueList.h"

namespace valuelists {

namespace {

// Shifts only a to z, so accented letters still have to match exactly when case is ignored.
QString AsciiUpper(const QString& text) {
  QString result = text;
  for (QChar& c : result)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  return result;
}

// Result is cleared before the search, so it must not be the same string as key.
// QStringList::value gives an empty text when the partner array ends before the found position.
void FindInPair(const QString& key, const QStringList& searched, const QStringList& other, QString& result) {
  result.clear();
  const qsizetype at = searched.indexOf(key);
  if (at >= 0) result = other.value(at);
}

}  // namespace

QString LineToken(const QString& line) {
  const qsizetype at = line.indexOf(u'=');
  return at < 0 ? line : line.left(at);
}

QString LineCaption(const QString& line) {
  const qsizetype at = line.indexOf(u'=');
  return at < 0 ? QString() : line.mid(at + 1);
}

// The token must not hold "=" itself: "a=b" with caption "c" would read back as token "a" and
// caption "b=c".
void AddLine(ValueList& list, const QString& token, const QString& caption) {
  list.append(token + u'=' + caption);
}

QStringList ListCaptions(const ValueList& list) {
  QStringList captions;
  captions.reserve(list.size());
  for (const QString& line : list) captions.append(LineCaption(line));
  return captions;
}

// A line without "=" has an empty caption, so an empty Caption can match it and then answers the
// whole line.
void CaptionToValue(const QString& caption, const ValueList* list, int& found, QString& value) {
  value.clear();
  found = 0;
  if (list == nullptr) return;
  for (const QString& line : *list) {
    if (LineCaption(line) == caption) {
      value = LineToken(line);
      found = 1;
      return;
    }
  }
}

void ValueToCaption(const QString& value, const ValueList* list, int& found, int ignoreCase, QString& caption) {
  caption.clear();
  found = 0;
  if (list == nullptr) return;
  const bool fold = ignoreCase == 1;
  const QString wanted = fold ? AsciiUpper(value) : value;
  for (const QString& line : *list) {
    const QString token = LineToken(line);
    if ((fold ? AsciiUpper(token) : token) == wanted) {
      caption = LineCaption(line);
      found = 1;
      return;
    }
  }
}

void CaptionToPairValue(const QString& caption, const QStringList& values, const QStringList& captions,
                        QString& value) {
  FindInPair(caption, captions, values, value);
}

void PairValueToCaption(const QString& value, const QStringList& values, const QStringList& captions,
                        QString& caption) {
  FindInPair(value, values, captions, caption);
}

int FindItemExact(const QStringList& items, const QString& text) { return static_cast<int>(items.indexOf(text)); }

}  // namespace valuelists
