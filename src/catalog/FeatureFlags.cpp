/*
 * Tells whether a model has a feature by finding its name in the catalogue's comma list for that
 * feature, for one key or as two stored flags.
 */
#include "catalog/FeatureFlags.h"

#include "catalog/FeatureKeys.h"
#include "catalog/ModelCatalog.h"
#include "catalog/ModelLists.h"
#include "core/TextLists.h"

namespace catalog {

bool FtnLookup(const QString& key, const QString& model, QString* list) {
  if (list != nullptr) list->clear();
  const QString getter = FeatureListGetter(key);
  if (getter.isEmpty()) return false;
  const QString text = CatalogText(getter);
  bool found;
  // For this pair the answer comes from the Kolva evaluator, while list still receives the
  // catalogue's text.
  if (key == QLatin1String("FTNNo_IsRibbon") && model == KolvaModelName()) {
    KolvaFeatureFlags kolva;
    found = kolva.IsRibbon;
  } else {
    found = core::InCommaList(model, text);
  }
  if (list != nullptr) *list = text;
  return found;
}

void FeatureFlags::SetModel(const QString& name) {
  Model = name;
  Evaluate();
}

void FeatureFlags::Evaluate() {
  IsRibbon = core::InCommaList(Model, GetFtnList(QStringLiteral("IsRibbon")));
  IsScreenFile = core::InCommaList(Model, GetFtnList(QStringLiteral("IsScreenFile")));
}

// A virtual call made in a constructor stops at this class, so an Evaluate override in a subclass
// would not be reached here.
KolvaBaseFeatureFlags::KolvaBaseFeatureFlags() { SetModel(KolvaModelName()); }

void KolvaBaseFeatureFlags::Evaluate() { FeatureFlags::Evaluate(); }

}  // namespace catalog
