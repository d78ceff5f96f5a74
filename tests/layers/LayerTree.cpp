/*
 * Writes a five-library repository into a temporary folder and runs the real include check or
 * CMake on it. The constructor lays down the table, the CMakeLists and the sources, which tests
 * then overwrite or remove before a run. The runs share one process helper that returns the exit
 * code and the merged output. The table rows, the library calls and the sources describe the same
 * five libraries and have to be changed together. Configure must come before Build, which works in
 * the build folder that Configure fills.
 */
#include "LayerTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace layertest {
namespace {

// The LIBS here repeat the "may use" column of SoundRows, and a library comes after the one it
// links.
QByteArray Libraries() {
  return "nv_logic_library(nv_base SOURCES src/base/Base.cpp)\n"
         "nv_logic_library(nv_parts SOURCES src/mid/parts/Parts.cpp LIBS nv_base)\n"
         "nv_logic_library(nv_mid SOURCES src/mid/Mid.cpp LIBS nv_parts)\n"
         "nv_logic_library(nv_top SOURCES src/top/Top.cpp LIBS nv_mid)\n"
         "nv_ui_library(nv_top_ui SOURCES src/top/ui/View.cpp LIBS nv_top)\n";
}

// Runs a program to its end and never throws away why it failed: a run that did not finish keeps
// the exit code -1 and carries the reason as its output.
Run RunProcess(const QString& program, const QStringList& arguments, const QString& workingDir) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setWorkingDirectory(workingDir);
  process.start(program, arguments);
  Run run;
  // The wait is false when the program cannot be started as well as after 120000 ms, which is two
  // minutes; errorString tells which it was.
  if (!process.waitForFinished(120000)) {
    run.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
    return run;
  }
  // After a crash the exit code means nothing, so -1 stands in and cannot be taken for success.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromUtf8(process.readAll());
  return run;
}

}  // namespace

// The second table below the rows has another shape and belongs to another section. A reader that
// does not stop at the end of the layer table would trip over it.
QByteArray LayerTable(const QByteArray& rows) {
  return "# Architecture\n\n## Layers\n\nThe rows run bottom-up.\n\n"
         "| library | kind | folder | namespace | may use | holds |\n"
         "|---|---|---|---|---|---|\n" +
         rows + "\n## Names\n\n| not | the | layer | table |\n|---|---|---|---|\n";
}

// The semicolon and brackets in the first row are deliberate, since CMake splits lists at
// semicolons and treats square brackets specially. nv_parts stands below nv_mid although its
// folder lies inside nv_mid's.
QByteArray SoundRows() {
  return "| `nv_base` | logic | `src/base/` | `base` | — | the bottom; with a semicolon [and brackets] |\n"
         "| `nv_parts` | logic | `src/mid/parts/` | `mid` | `nv_base` | below the middle, in its folder |\n"
         "| `nv_mid` | logic | `src/mid/` | `mid` | `nv_parts` | the middle |\n"
         "| `nv_top` | logic | `src/top/` | `top` | `nv_mid` | the top's logic |\n"
         "| `nv_top_ui` | widgets | `src/top/ui/` | `top` | `nv_top` | the top's widgets |\n";
}

// The extra lines come last because calls such as target_link_libraries need their target to exist
// already.
QByteArray CMakeListsWith(const QByteArray& extraLines) {
  // Qt is not needed: the widget library links a stand-in of Qt6::Widgets.
  return "cmake_minimum_required(VERSION 3.25)\n"
         "project(LayerFixture LANGUAGES CXX)\n"
         "add_library(Qt6::Widgets INTERFACE IMPORTED)\n"
         "include(" NV_SOURCE_DIR "/cmake/NvTargets.cmake)\n" +
         Libraries() + extraLines;
}

LayerTree::LayerTree() {
  Write(QStringLiteral("docs/architecture.md"), LayerTable(SoundRows()));
  Write(QStringLiteral("CMakeLists.txt"), CMakeListsWith({}));
  Write(QStringLiteral("src/base/Base.h"), "#pragma once\nint Base();\n");
  Write(QStringLiteral("src/base/Base.cpp"), "#include \"base/Base.h\"\nint Base() { return 1; }\n");
  Write(QStringLiteral("src/mid/parts/Parts.h"), "#pragma once\n#include \"base/Base.h\"\nint Parts();\n");
  Write(QStringLiteral("src/mid/parts/Parts.cpp"), "#include \"mid/parts/Parts.h\"\nint Parts() { return Base(); }\n");
  Write(QStringLiteral("src/mid/Mid.h"), "#pragma once\n#include \"mid/parts/Parts.h\"\nint Mid();\n");
  // Base() is declared here through mid/Mid.h, which includes Parts.h, which includes base/Base.h.
  Write(QStringLiteral("src/mid/Mid.cpp"), "#include \"mid/Mid.h\"\nint Mid() { return Base() + 1; }\n");
  // The top reaches the base through the middle.
  Write(QStringLiteral("src/top/Top.h"), "#pragma once\nint Top();\n");
  Write(QStringLiteral("src/top/Top.cpp"),
        "#include \"top/Top.h\"\n#include \"base/Base.h\"\n#include \"mid/Mid.h\"\n"
        "int Top() { return Base() + Mid(); }\n");
  Write(QStringLiteral("src/top/ui/View.h"), "#pragma once\n#include <QWidget>\n");
  Write(QStringLiteral("src/top/ui/View.cpp"), "#include \"top/ui/View.h\"\n#include \"top/Top.h\"\n");
}

void LayerTree::Write(const QString& path, const QByteArray& content) const {
  const QString full = Root() + path;
  // Cases add files in folders the tree does not have yet, such as src/stray/.
  QDir().mkpath(QFileInfo(full).path());
  QFile file(full);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE_AT(__FILE__, __LINE__);
  file.write(content);
}

void LayerTree::Remove(const QString& path) const { QFile::remove(Root() + path); }

bool LayerTree::HasEntry(const QString& path) const {
  const QFileInfo info(Root() + path);
  // exists() follows a link and is false when the target is gone, so the link itself is asked for
  // too.
  return info.exists() || info.isSymLink();
}

Run LayerTree::CheckIncludes() const {
  return RunProcess(QStringLiteral(NV_SOURCE_DIR "/scripts/check-layers.sh"), {Root()}, Root());
}

Run LayerTree::Configure() const {
  // Calling this again reuses build/, which is how a test sees what a reconfigure adds and drops.
  return RunProcess(QStringLiteral(NV_CMAKE_COMMAND),
                    {QStringLiteral("-S"), Root(), QStringLiteral("-B"), Root() + QStringLiteral("build"),
                     QStringLiteral("-G"), QStringLiteral(NV_CMAKE_GENERATOR),
                     QStringLiteral("-DCMAKE_CXX_COMPILER=" NV_CXX_COMPILER)},
                    Root());
}

Run LayerTree::Build(const QString& target) const {
  return RunProcess(QStringLiteral(NV_CMAKE_COMMAND),
                    {QStringLiteral("--build"), Root() + QStringLiteral("build"), QStringLiteral("--target"), target},
                    Root());
}

}  // namespace layertest
