#include "main_window/ModelChoice.h"

#include <algorithm>

#include "catalog/CanonicalName.h"
#include "catalog/ModelCatalog.h"

namespace mainwindow {

QStringList SortedModelEntries(const QStringList& pieces) {
  QStringList entries = pieces;
  std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return entries;
}

ModelNames DisplayAndBaseName(const QString& entryText) {
  ModelNames names{entryText, entryText};
  if (!catalog::ModelInList(entryText, QStringLiteral("DisplayNameIsBaseModel")))
    catalog::CanonicalPrinterName(entryText, 1, names.baseName);
  return names;
}

}  // namespace mainwindow
