#pragma once
// The files stored in the simulated printer, per memory: the first memory "R"
// and the second "E". A file is given by its listed name; "R_" or "E_" in front
// names its memory (the text protocol lists it so), anything else lies in E.
// The printer languages see the bare names of E. Not locked itself;
// SimPrinter guards it through the parameter store.
#include <QByteArray>
#include <QList>

namespace sim {

struct CatalogueFile {
  char memory = 'E';
  QByteArray kind;    // "bitmaps", "fonts", "labels", "autoform", "application", "csv_file"
  QByteArray listed;  // as the text protocol lists it
  QByteArray Bare() const;
  // The bare name without its extension (DPL and EPL address files so).
  QByteArray Stem() const;
};

class FileCatalogue {
 public:
  void SetKind(const QByteArray& kind, const QList<QByteArray>& listedNames);
  void Add(const QByteArray& kind, const QByteArray& listedName);
  // The text protocol's list of a kind, in the order stored.
  QList<QByteArray> Listed(const QByteArray& kind) const;
  // Files of memory E whose bare name (or stem, when ByStem) is Name, of any of Kinds.
  QList<CatalogueFile> FindE(const QByteArray& name, const QList<QByteArray>& kinds, bool byStem) const;
  QList<CatalogueFile> Memory(char memory) const;
  // A text-protocol delete: the listed name, or the bare name. False when no file matched.
  bool RemoveListed(const QByteArray& kind, const QByteArray& name);
  // Removes memory E's files of Kinds named Name (bare name or stem); false when none.
  bool RemoveE(const QByteArray& name, const QList<QByteArray>& kinds, bool byStem);
  // A print of a stored file: kept in Printed() when the file exists.
  bool Print(const QByteArray& listedOrBare, const QByteArray& kind);
  void PrintStem(const QByteArray& stem, const QList<QByteArray>& kinds);
  QList<QByteArray> Printed() const { return printed_; }

  // The ZPL format being received (^XA up to ^XZ).
  QByteArray& ZplFormat() { return zplFormat_; }

 private:
  QList<CatalogueFile> files_;
  QList<QByteArray> printed_;
  QByteArray zplFormat_;
};

}  // namespace sim
