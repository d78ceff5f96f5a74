/*
 * Flattens an INI file into one hash on the first query and answers later queries from memory. The
 * three public functions take the catalogue's mutex; EnsureLoaded takes none and relies on its
 * caller holding it. LoadModelCatalog reads nothing itself: it stores the path and drops the
 * loaded flag, so the next query pays for the reading.
 */
#include "models/ModelCatalog.h"

#include <QHash>
#include <mutex>

#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace {

struct Catalog {
  std::mutex mutex;
  bool loaded = false;
  QString path;
  QHash<QString, QString> texts;
};

Catalog& TheCatalog() {
  static Catalog catalog;
  return catalog;
}

void EnsureLoaded(Catalog& c) {
  if (c.loaded) return;
  const QString path = c.path.isEmpty() ? platform::paths::ProgramDir() + QStringLiteral("ModelCatalog.ini") : c.path;
  const platform::IniFile ini(path);
  c.texts.clear();
  // Section names are not kept, so a key that occurs in two sections ends up with the text of the
  // section read later.
  for (const QString& section : ini.ReadSections())
    for (const QString& key : ini.ReadSection(section)) c.texts.insert(key, ini.ReadString(section, key));
  // Set last, so a load that throws is started again from an empty hash by the next query.
  c.loaded = true;
}

}  // namespace

QString CatalogText(const QString& getterName) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  EnsureLoaded(c);
  const auto it = c.texts.constFind(getterName);
  // The same "," can also be a listed but empty list; CatalogHas tells the two apart.
  return it != c.texts.constEnd() ? *it : QStringLiteral(",");
}

bool CatalogHas(const QString& getterName) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  EnsureLoaded(c);
  return c.texts.contains(getterName);
}

void LoadModelCatalog(const QString& path) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  c.path = path;
  c.loaded = false;
}
