#include "main_window/ModelChoice.h"

#include <algorithm>

#include "core/mdlFunction.h"
#include "models/CanonicalName.h"
#include "models/ModelCatalog.h"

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
  if (!ModelInList(entryText, QStringLiteral("DisplayNameIsBaseModel")))
    CanonicalPrinterName(entryText, 1, names.baseName);
  return names;
}

}  // namespace mainwindow
