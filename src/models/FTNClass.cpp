/*
 * Decides whether a model stands in the catalogue list that belongs to a feature key, and holds
 * the current model name for the short form of that question. FtnLookupCur copies the name out
 * under g_nameMutex before FtnLookup asks the catalogue, so the name lock is released by the time
 * the catalogue lock is taken.
 */
#include "models/FTNClass.h"

#include <mutex>

#include "core/mdlFunction.h"
#include "models/ModelCatalog.h"

namespace {
std::mutex g_nameMutex;
QString g_curName;
}  // namespace

bool FtnLookup(const QString& key, const QString& model, QString* list) {
  static const QString prefix = QStringLiteral("FTNNo_");
  // FTNNo_IsRibbon gives GetFtnList_IsRibbon. The cut goes by length alone, so the result means
  // something only after the startsWith test below has passed.
  const QString getter = QStringLiteral("GetFtnList_") + key.mid(prefix.size());
  if (!key.startsWith(prefix) || !CatalogHas(getter)) {
    if (list != nullptr) list->clear();
    return false;
  }
  const QString text = CatalogText(getter);
  if (list != nullptr) *list = text;
  return InCommaList(model, text);
}

bool FtnLookupCur(const QString& key, QString* list) { return FtnLookup(key, FtnCurPrinterName(), list); }

QString FtnCurPrinterName() {
  std::lock_guard lock(g_nameMutex);
  return g_curName;
}

void SetFtnCurPrinterName(const QString& name) {
  std::lock_guard lock(g_nameMutex);
  g_curName = name;
}
