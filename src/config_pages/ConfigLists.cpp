#include "config_pages/ConfigLists.h"

#include "core/mdlFunction.h"
#include "catalog/FeatureFlags.h"
#include "catalog/ModelCatalog.h"
#include "models/mdlQeltVar.h"

namespace config {

QString CurrentModel() { return catalog::FtnCurPrinterName(); }

QString CurrentDisplayName() { return QeltVar != nullptr ? QeltVar->GetCurPrtDefName() : QString(); }

bool InList(const QString& name, const char* listName) {
  return catalog::ModelInList(name, QString::fromLatin1(listName));
}

bool ModelIn(const char* listName) { return InList(CurrentModel(), listName); }

bool HasFeature(const char* key) { return catalog::FtnLookupCur(QString::fromLatin1(key)); }

bool HasFeatureFor(const char* key, const QString& name) { return catalog::FtnLookup(QString::fromLatin1(key), name); }

}  // namespace config
