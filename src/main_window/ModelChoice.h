#pragma once
// The rules of the model selector that need no widget: the order of its
// entries and the display and base name of an entry.
#include <QString>
#include <QStringList>

#include "catalog/CanonicalName.h"

namespace mainwindow {

// The entries as the selector shows them: sorted without regard to case, equal
// texts kept in list order. Empty entries stay (an empty list gives one).
QStringList SortedModelEntries(const QStringList& pieces);

struct ModelNames {
  QString displayName;  // the selector's text
  QString baseName;     // the name model lists and features are asked with
};
// The display name and its base name: the display name itself for the models
// the catalogue says are named so, else the canonical printer name as Transform
// (the companion library's) leaves it.
ModelNames DisplayAndBaseName(const QString& entryText, const catalog::PrinterNameTransform& transform);

}  // namespace mainwindow
