/*
 * Orders the selector's entries on a copy, leaving the caller's list as it was, and pairs an
 * entry's text with the base name the catalogue derives from it.
 */
#include "main_window/ModelChoice.h"

#include <algorithm>

#include "catalog/CanonicalName.h"

namespace mainwindow {

QStringList SortedModelEntries(const QStringList& pieces) {
  QStringList entries = pieces;
  std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return entries;
}

ModelNames DisplayAndBaseName(const QString& entryText, const catalog::PrinterNameTransform& transform) {
  return {entryText, catalog::EntryBaseName(entryText, transform)};
}

}  // namespace mainwindow
