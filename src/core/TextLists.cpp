#include "core/TextLists.h"

namespace core {


QStringList SplitString(const QString& text, const QString& sep) {
  QStringList parts;
  if (sep.isEmpty()) return {text};
  // One pass: each search starts where the last item ended. Cutting after the
  // separator's first character keeps the rest of a longer separator at the
  // start of the next item.
  qsizetype from = 0;
  for (qsizetype at; (at = text.indexOf(sep, from)) >= 0; from = at + 1) parts << text.mid(from, at - from);
  parts << text.mid(from);
  return parts;
}

bool InCommaList(const QString& item, const QString& list) {
  // Where ",Item," would be found: Item with a comma on either side, looked for
  // without building the longer text (model lists are asked hundreds of times).
  const QStringView text(list);
  const qsizetype length = item.size();
  for (qsizetype at = text.indexOf(item, 1); at > 0 && at + length < text.size(); at = text.indexOf(item, at + 1))
    if (text[at - 1] == u',' && text[at + length] == u',') return true;
  return false;
}

int FindItemByText(const QStringList& items, const QString& text) {
  for (int i = 0; i < items.size(); ++i)
    if (items[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int FindItemByValue(const QStringList& items, const QString& value) {
  const QString wanted = value.trimmed();
  for (int i = 0; i < items.size(); ++i) {
    const QString& item = items[i];
    const qsizetype first = item.indexOf(u':');
    if (first < 0) continue;
    const qsizetype second = item.indexOf(u':', first + 1);
    const QString part = second < 0 ? item.mid(first + 1) : item.mid(first + 1, second - first - 1);
    if (part.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

}  // namespace core
