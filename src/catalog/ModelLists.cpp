/*
 * Builds catalogue names from numbers or keys and reads their texts, keeping no state of its own.
 */
#include "catalog/ModelLists.h"

#include "catalog/ModelCatalog.h"

namespace catalog {

namespace {

// Pads to at least two digits: 7 gives "GetModelName07".
QString Numbered(const char* prefix, int nn) {
  return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(nn, 2, 10, QLatin1Char('0'));
}

// A one-name getter: an unknown name answers the empty text, not the empty list.
QString NameText(const QString& getter) { return CatalogHas(getter) ? CatalogText(getter) : QString(); }

}  // namespace

QString GetModelName(int nn) { return NameText(Numbered("GetModelName", nn)); }
QString GetOemModelName(int nn) { return NameText(Numbered("GetOemModelName", nn)); }
QString GetBaseModelName(int nn) { return NameText(Numbered("GetBaseModelName", nn)); }
// Tagged names take the number unpadded, so Numbered would miss them.
QString GetTaggedModelName(int n) { return NameText(QStringLiteral("GetTaggedModelName%1").arg(n)); }

// Mode 2 never reads the catalogue. Translator 1 in mode 0 reads "TranslateOemModelName1_Oem"; an
// unknown name empties the result.
void TranslateOemModelName(int n, int mode, const QString& name, QString& result) {
  const QString stem = QStringLiteral("TranslateOemModelName%1").arg(n);
  if (mode == 0) result = NameText(stem + QStringLiteral("_Oem"));
  else if (mode == 2) result = name;
  else result = NameText(stem + QStringLiteral("_Base"));
}

QString KolvaModelName() { return NameText(QStringLiteral("KolvaModelName")); }

// Skips NameText on purpose of type: an unknown key answers the empty list ",", not an empty text.
QString GetFtnList(const QString& keyName) { return CatalogText(QStringLiteral("GetFtnList_") + keyName); }

}  // namespace catalog
