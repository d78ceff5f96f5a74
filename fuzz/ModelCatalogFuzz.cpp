// The model catalogue loader over any file: it loads in one go, every name it
// lists answers, a text without references reads as written, a reference to a
// single name is replaced by that name, the lists' membership test agrees with
// the text, and loading the same file again gives the same catalogue.
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "FuzzCheck.h"
#include "catalog/ModelCatalog.h"
#include "core/TextLists.h"
#include "support/RunContext.h"

namespace {

QHash<QString, QString> Snapshot() {
  QHash<QString, QString> texts;
  for (const QString& name : catalog::CatalogNames()) texts.insert(name, catalog::CatalogText(name));
  return texts;
}

// The text with each {Getter} replaced by that getter's own text, written
// apart from the loader.
QString Expanded(const QString& raw) {
  QString out;
  qsizetype at = 0;
  while (at < raw.size()) {
    const qsizetype open = raw.indexOf(u'{', at);
    const qsizetype close = open < 0 ? -1 : raw.indexOf(u'}', open);
    if (close < 0) return out + raw.mid(at);
    out += raw.mid(at, open - at) + catalog::CatalogRawText(raw.mid(open + 1, close - open - 1));
    at = close + 1;
  }
  return out;
}

void CheckNames(const QHash<QString, QString>& texts) {
  const QStringList names = catalog::CatalogNames();
  FUZZ_CHECK(names.size() == texts.size());  // no name twice
  const bool sound = catalog::CatalogProblems().isEmpty();
  for (const QString& name : names) {
    FUZZ_CHECK(catalog::CatalogHas(name));
    const QString raw = catalog::CatalogRawText(name);
    if (!raw.contains(u'{') && !raw.contains(u'}')) FUZZ_CHECK(texts.value(name) == raw);
    if (sound) FUZZ_CHECK(texts.value(name) == Expanded(raw));
  }
}

void CheckMembership(const QHash<QString, QString>& texts) {
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    const QStringList entries = it.value().split(u',');
    for (const QString& entry : entries)
      if (!entry.isEmpty()) FUZZ_CHECK(catalog::ModelInList(entry, it.key()) == core::InCommaList(entry, it.value()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testenv::RunContext run;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ModelCatalog.ini"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  catalog::LoadModelCatalog(path);
  const QHash<QString, QString> first = Snapshot();
  CheckNames(first);
  CheckMembership(first);
  catalog::LoadModelCatalog(path);
  FUZZ_CHECK(Snapshot() == first);
  catalog::LoadModelCatalog({});
  return 0;
}
