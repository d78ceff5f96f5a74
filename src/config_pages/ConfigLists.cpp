#include "config_pages/ConfigLists.h"

#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/TextLists.h"
#include "models/editions/Edition.h"

namespace config {

QString CurrentModel() { return catalog::FtnCurPrinterName(); }

QString CurrentDisplayName() { return core::Context().Get<catalog::SelectedModel>().GetCurPrtDefName(); }

bool InList(const QString& name, const char* listName) {
  return catalog::ModelInList(name, QString::fromLatin1(listName));
}

bool ModelIn(const char* listName) { return InList(CurrentModel(), listName); }

bool HasFeature(const char* key) { return catalog::FtnLookupCur(QString::fromLatin1(key)); }

bool HasFeatureFor(const char* key, const QString& name) { return catalog::FtnLookup(QString::fromLatin1(key), name); }

bool IsPrinterList2Model() {
  const models::Edition* edition = core::Context().Find<models::Edition>();
  return edition != nullptr && !edition->ModelList2.isEmpty() && core::InCommaList(CurrentModel(), edition->ModelList2);
}

}  // namespace config
