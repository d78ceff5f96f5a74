#include "core/TextLists.h"

namespace core {

QString JoinStrings(const QStringList& list, const QString& sep) { return list.join(sep); }

QStringList SplitString(const QString& text, const QString& sep) {
  QStringList parts;
  if (sep.isEmpty()) return {text};
  QString rest = text;
  qsizetype at;
  // Cutting after the separator's first character keeps the rest of a longer
  // separator at the start of the next item.
  while ((at = rest.indexOf(sep)) >= 0) {
    parts << rest.left(at);
    rest = rest.mid(at + 1);
  }
  parts << rest;
  return parts;
}

bool InCommaList(const QString& item, const QString& list) {
  return list.contains(u',' + item + u',', Qt::CaseSensitive);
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
