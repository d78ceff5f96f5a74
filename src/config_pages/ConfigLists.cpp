#include "config_pages/ConfigLists.h"

#include "core/AppContext.h"
#include "core/mdlFunction.h"
#include "models/FeatureFlags.h"
#include "models/ModelCatalog.h"
#include "models/SelectedModel.h"

namespace config {

QString CurrentModel() { return FtnCurPrinterName(); }

QString CurrentDisplayName() { return core::Context().Get<models::SelectedModel>().GetCurPrtDefName(); }

bool InList(const QString& name, const char* listName) {
  return ModelInList(name, QString::fromLatin1(listName));
}

bool ModelIn(const char* listName) { return InList(CurrentModel(), listName); }

bool HasFeature(const char* key) { return FtnLookupCur(QString::fromLatin1(key)); }

bool HasFeatureFor(const char* key, const QString& name) { return FtnLookup(QString::fromLatin1(key), name); }

}  // namespace config
