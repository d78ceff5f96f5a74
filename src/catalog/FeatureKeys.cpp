/*
 * Tests whether a text is a known feature key and turns such a key into the name of its catalogue
 * list.
 */
#include "catalog/FeatureKeys.h"

#include <QSet>

namespace catalog {

namespace {

const QSet<QString>& KeySet() {
  // Built once on first use; the initialisation of a function-local static is thread-safe.
  static const QSet<QString> keys = [] {
    QSet<QString> set;
    for (std::string_view key : kFeatureKeys) set.insert(QString::fromLatin1(key.data(), qsizetype(key.size())));
    return set;
  }();
  return keys;
}

}  // namespace

bool IsFeatureKey(const QString& key) { return KeySet().contains(key); }

QString FeatureListGetter(const QString& key) {
  static const QString prefix = QStringLiteral("FTNNo_");
  if (!IsFeatureKey(key)) return {};
  // Drops six characters unchecked, so each entry of kFeatureKeys must start with the prefix:
  // "FTNNo_IsRibbon" becomes "GetFtnList_IsRibbon".
  return QStringLiteral("GetFtnList_") + key.mid(prefix.size());
}

}  // namespace catalog
