/*
 * Keeps one list of stored files and answers by scanning it, so results come in the order stored.
 * The text protocol's names are matched through NamedBy in either memory, while the E functions
 * compare bare names or stems in memory E alone. A print only adds the bare name to a separate
 * record; the file stays.
 */
#include "FileCatalogue.h"

namespace sim {

namespace {

bool Prefixed(const QByteArray& name) { return name.startsWith("R_") || name.startsWith("E_"); }

}  // namespace

QByteArray CatalogueFile::Bare() const { return Prefixed(listed) ? listed.mid(2) : listed; }

// Cuts at the last dot: "E_LOGO.V2.BMP" gives "LOGO.V2", and a name without a dot stays whole.
QByteArray CatalogueFile::Stem() const {
  const QByteArray bare = Bare();
  const qsizetype dot = bare.lastIndexOf('.');
  return dot < 0 ? bare : bare.left(dot);
}

void FileCatalogue::SetKind(const QByteArray& kind, const QList<QByteArray>& listedNames) {
  // The kind's old files go first, so an empty list clears the kind; other kinds stay.
  files_.removeIf([&kind](const CatalogueFile& f) { return f.kind == kind; });
  for (const QByteArray& name : listedNames) Add(kind, name);
}

void FileCatalogue::Add(const QByteArray& kind, const QByteArray& listedName) {
  // Duplicates are not checked: "A.BMP" and "E_A.BMP" become two files with one bare name.
  files_ << CatalogueFile{listedName.startsWith("R_") ? 'R' : 'E', kind, listedName};
}

QList<QByteArray> FileCatalogue::Listed(const QByteArray& kind) const {
  QList<QByteArray> names;
  for (const CatalogueFile& f : files_)
    if (f.kind == kind) names << f.listed;
  return names;
}

QList<CatalogueFile> FileCatalogue::FindE(const QByteArray& name, const QList<QByteArray>& kinds, bool byStem) const {
  QList<CatalogueFile> found;
  for (const CatalogueFile& f : files_)
    if (f.memory == 'E' && kinds.contains(f.kind) && (byStem ? f.Stem() : f.Bare()) == name) found << f;
  return found;
}

QList<CatalogueFile> FileCatalogue::Memory(char memory) const {
  QList<CatalogueFile> found;
  for (const CatalogueFile& f : files_)
    if (f.memory == memory) found << f;
  return found;
}

namespace {

// A text-protocol delete or print names a file as listed; a font is listed
// with its memory ("R_ARIAL.TTF") and found only so, other kinds by the bare
// name too.
bool NamedBy(const CatalogueFile& f, const QByteArray& kind, const QByteArray& name) {
  if (f.kind != kind) return false;
  return f.listed == name || (kind != "fonts" && f.Bare() == name);
}

}  // namespace

bool FileCatalogue::RemoveListed(const QByteArray& kind, const QByteArray& name) {
  // Only the first match goes: with "R_A.BMP" stored before "E_A.BMP", the bare name "A.BMP"
  // removes the R file.
  for (qsizetype i = 0; i < files_.size(); ++i) {
    if (!NamedBy(files_[i], kind, name)) continue;
    files_.removeAt(i);
    return true;
  }
  return false;
}

bool FileCatalogue::RemoveE(const QByteArray& name, const QList<QByteArray>& kinds, bool byStem) {
  // Unlike RemoveListed this takes out every match, so one stem can remove several files.
  return files_.removeIf([&](const CatalogueFile& f) {
    return f.memory == 'E' && kinds.contains(f.kind) && (byStem ? f.Stem() : f.Bare()) == name;
  }) > 0;
}

bool FileCatalogue::Print(const QByteArray& listedOrBare, const QByteArray& kind) {
  for (const CatalogueFile& f : files_) {
    if (!NamedBy(f, kind, listedOrBare)) continue;
    printed_ << f.Bare();
    return true;
  }
  return false;
}

void FileCatalogue::PrintStem(const QByteArray& stem, const QList<QByteArray>& kinds) {
  for (const CatalogueFile& f : FindE(stem, kinds, true)) printed_ << f.Bare();
}

}  // namespace sim
