#include "catalog/CanonicalName.h"

#include "catalog/ModelCatalog.h"
#include "catalog/ModelLists.h"
#include "core/CommandsLibrary.h"

namespace catalog {

namespace {

constexpr int kTranslatorCount = 3;
constexpr int kPairCount = 20;

// The table's base name for an OEM name, in table order: the three translators,
// then the pairs 01 to 20. Empty when Name is no OEM name.
QString BaseNameOf(const QString& name) {
  for (int n = 1; n <= kTranslatorCount; ++n) {
    QString oem;
    TranslateOemModelName(n, 0, name, oem);
    if (oem == name) {
      QString base;
      TranslateOemModelName(n, 1, name, base);
      return base;
    }
  }
  for (int nn = 1; nn <= kPairCount; ++nn)
    if (GetOemModelName(nn) == name) return GetBaseModelName(nn);
  return {};
}

QString ListName(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

}  // namespace

PrinterNameTransform CompanionNameTransform(core::CommandsLibrary& cmds) {
  return [&cmds](const QString& name, bool& ok, QString& mapped) {
    mapped.clear();
    cmds.Cmds_TransformPrtName(name, ok, mapped);
  };
}

void CanonicalPrinterName(const QString& name, int /*mode*/, QString& result, const PrinterNameTransform& transform) {
  // An empty OEM entry of the data must not swallow the empty name.
  const QString base = name.isEmpty() ? QString() : BaseNameOf(name);
  result = base.isEmpty() ? name : base;
  if (!transform) return;
  bool ok = false;
  QString mapped;
  transform(result, ok, mapped);
  if (ok && mapped != result) result = mapped;
}

QString EntryBaseName(const QString& entry, const PrinterNameTransform& transform) {
  if (ModelInList(entry, ListName(kDisplayNameIsBaseList))) return entry;
  QString base;
  CanonicalPrinterName(entry, 1, base, transform);
  return base;
}

bool NamedByDisplayName(const QString& displayName) {
  return ModelInList(displayName, ListName(kOwnBaseNameList));
}

}  // namespace catalog
