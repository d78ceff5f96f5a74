/*
 * Turns the text of a fact row into the list names to test.
 */
#include "catalog/FactRows.h"

#include <QStringList>

namespace catalog {

// A prefix covers its own word alone: "entry:A B" gives A tested with the entry and B with the
// model name. Blank text gives no sources, and FillFacts then sets the fact to false.
std::vector<FactSource> ParseSources(std::string_view sources) {
  static const QString kEntry = QStringLiteral("entry:");
  static const QString kDisplay = QStringLiteral("display:");
  std::vector<FactSource> parsed;
  const QString text = QString::fromLatin1(sources.data(), qsizetype(sources.size()));
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    if (word.startsWith(kEntry)) parsed.push_back({word.mid(kEntry.size()), Subject::Entry});
    else if (word.startsWith(kDisplay)) parsed.push_back({word.mid(kDisplay.size()), Subject::DisplayName});
    else parsed.push_back({word, Subject::Model});
  }
  return parsed;
}

}  // namespace catalog
