#pragma once
// A small repository in a temporary folder for the layer rules: a layer table
// of five libraries, bottom-up nv_base, nv_parts (in a folder nested in the
// folder of the library above it), nv_mid, nv_top and the widget library
// nv_top_ui (nested in nv_top's folder), each using the one before; their
// sources; and a CMakeLists that makes them with the build's own library
// functions. Tests change a file or two and run the include check or CMake.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace layertest {

struct Run {
  int exitCode = -1;
  QString output;  // standard output and error together
};

class LayerTree {
 public:
  LayerTree();

  void Write(const QString& path, const QByteArray& content) const;
  void Remove(const QString& path) const;
  // The entry is there (a link counts even when what it points to is gone).
  bool HasEntry(const QString& path) const;
  QString Root() const { return dir_.path() + u'/'; }

  // scripts/check-layers.sh of this repository on the tree.
  Run CheckIncludes() const;
  // CMake configures the tree into build/; Build() then builds one target.
  Run Configure() const;
  Run Build(const QString& target) const;

 private:
  QTemporaryDir dir_;
};

// The layer table document with these rows under the usual header.
QByteArray LayerTable(const QByteArray& rows);
// The five rows of the sound tree.
QByteArray SoundRows();
// The tree's CMakeLists making the five libraries, then the given lines.
QByteArray CMakeListsWith(const QByteArray& extraLines);

}  // namespace layertest
