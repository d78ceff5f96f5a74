#include "catalog/ModelCatalog.h"

#include <QHash>
#include <QRegularExpression>
#include <mutex>

#include "catalog/CatalogObjects.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/TextLists.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

namespace catalog {

namespace {

// The loaded catalogue, owned by the application context: each test's fresh
// context starts from the shipped file.
struct Catalog {
  std::mutex mutex;
  bool loaded = false;
  QString path;
  QStringList names;              // file order
  QHash<QString, QString> texts;  // references resolved
  QHash<QString, QString> raw;    // as written, only where that differs from the resolved text
  QStringList problems;
  QString missingPath;  // the file looked for and not found
  quint64 generation = 0;
};

Catalog& TheCatalog() { return core::Context().Get<Catalog>(); }

const QRegularExpression& ReferencePattern() {
  static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
  return pattern;
}

// A referenced getter must name one model: its own text holds no comma and no reference.
QString Resolve(Catalog& c, const QHash<QString, QString>& raw, const QString& name, const QString& text) {
  // Most entries hold no reference: they stand as written, without a match.
  if (!text.contains(u'{') && !text.contains(u'}')) return text;
  QString out;
  qsizetype last = 0;
  auto it = ReferencePattern().globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    out += text.mid(last, match.capturedStart() - last);
    last = match.capturedEnd();
    const QString target = match.captured(1);
    const auto found = raw.constFind(target);
    if (found == raw.constEnd()) {
      c.problems << QStringLiteral("%1: unknown reference {%2}").arg(name, target);
      continue;
    }
    if (found->contains(u',') || found->contains(u'{'))
      c.problems << QStringLiteral("%1: {%2} is not a single name").arg(name, target);
    out += *found;
  }
  out += text.mid(last);
  if (out.contains(u'{') || out.contains(u'}')) c.problems << QStringLiteral("%1: unbalanced braces").arg(name);
  return out;
}

struct Entry {
  QString key;
  QString value;  // the first value of its key in the section, as a read by name gives it
};

// The entries of a section in one pass over it. Keys match ignoring case, and
// a read by name takes the first match, so a later spelling of a key reads the
// first one's value.
QList<Entry> SectionEntries(const platform::IniFile& ini, const QString& section) {
  QList<Entry> entries;
  QHash<QString, QString> first;
  for (const QString& pair : ini.ReadSectionValues(section)) {
    const qsizetype eq = pair.indexOf(u'=');
    const QString key = pair.left(eq);
    const QString folded = platform::FoldedIniName(key);
    auto found = first.constFind(folded);
    if (found == first.constEnd()) found = first.insert(folded, pair.mid(eq + 1));
    entries.push_back({key, *found});
  }
  return entries;
}

// Every entry of the file, each section read once: linear in the file for any
// number of names (a read per name would search the file for each).
void ReadEntries(Catalog& c, QHash<QString, QString>& raw, const platform::IniFile& ini) {
  QHash<QString, QList<Entry>> sections;  // a repeated section reads as its first, as any read by name does
  for (const QString& section : ini.ReadSections()) {
    const QString folded = platform::FoldedIniName(section);
    auto it = sections.find(folded);
    if (it == sections.end()) it = sections.insert(folded, SectionEntries(ini, section));
    for (const Entry& entry : std::as_const(*it)) {
      if (raw.contains(entry.key)) {
        c.problems << QStringLiteral("%1: defined twice").arg(entry.key);
        continue;
      }
      c.names << entry.key;
      raw.insert(entry.key, entry.value);
    }
  }
}

void EnsureLoaded(Catalog& c) {
  if (c.loaded) return;
  const QString path = c.path.isEmpty() ? platform::paths::ProgramDir() + QStringLiteral("ModelCatalog.ini") : c.path;
  const platform::IniFile ini(path);
  c.names.clear();
  c.raw.clear();
  c.texts.clear();
  c.problems.clear();
  c.missingPath = ini.Exists() ? QString() : path;
  if (!ini.Exists()) c.problems << QStringLiteral("no catalogue at %1").arg(path);
  ReadEntries(c, c.texts, ini);
  // Every reference is resolved against the texts as written before any is
  // replaced; most entries hold none and stand as written.
  QList<std::pair<QString, QString>> resolved;
  for (const QString& name : std::as_const(c.names)) {
    const QString& text = *c.texts.constFind(name);
    QString out = Resolve(c, c.texts, name, text);
    if (out != text) resolved.emplace_back(name, std::move(out));
  }
  for (auto& [name, text] : resolved) {
    QString& entry = c.texts[name];
    c.raw.insert(name, entry);
    entry = std::move(text);
  }
  c.loaded = true;
}

template <typename Fn>
auto WithCatalog(Fn fn) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  EnsureLoaded(c);
  return fn(c);
}

}  // namespace

QString CatalogText(const QString& getterName) {
  return WithCatalog([&](Catalog& c) {
    const auto it = c.texts.constFind(getterName);
    return it != c.texts.constEnd() ? *it : QStringLiteral(",");
  });
}

bool CatalogHas(const QString& getterName) {
  return WithCatalog([&](Catalog& c) { return c.texts.contains(getterName); });
}

bool ModelInList(const QString& model, const QString& listName) {
  return core::InCommaList(model, CatalogText(listName));
}

QString CatalogRawText(const QString& getterName) {
  return WithCatalog([&](Catalog& c) {
    const auto written = c.raw.constFind(getterName);
    return written != c.raw.constEnd() ? *written : c.texts.value(getterName);
  });
}

QStringList CatalogNames() {
  return WithCatalog([](Catalog& c) { return c.names; });
}

QStringList CatalogProblems() {
  return WithCatalog([](Catalog& c) { return c.problems; });
}

QString MissingCatalogPath() {
  return WithCatalog([](Catalog& c) { return c.missingPath; });
}

void LoadModelCatalog(const QString& path) {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  c.path = path;
  c.loaded = false;
  ++c.generation;
}

quint64 CatalogGeneration() {
  Catalog& c = TheCatalog();
  std::lock_guard lock(c.mutex);
  return c.generation;
}

void MakeCatalogObjects(core::AppContext& context) {
  context.EmplaceIfMissing<Catalog>();
  context.EmplaceIfMissing<SelectedModel>();
}

}  // namespace catalog
