// scripts/check-layers.sh on a small tree: each case changes a file or the
// table and says whether the check passes and what it must report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LayerTree.h"

namespace {

using layertest::LayerTable;
using layertest::LayerTree;
using layertest::SoundRows;

// A file to write before the check, with its path relative to the tree's root. A path the tree
// already has is replaced, another one is added.
struct File {
  const char* path;
  QByteArray content;
};

// The changes to the sound tree, the expected verdict and the texts the output must contain.
// Without files the check runs on the sound tree itself; without reports the exit code alone
// decides.
struct IncludeCase {
  const char* name;
  std::vector<File> files;
  bool passes;
  std::vector<const char*> reports;  // lines or parts of lines of the output
};

// A widget library on a row above the sound tree's, using its top, in the folder given.
QByteArray PlugRow(const char* folder) {
  // The folder is the only part that varies, so two cases can give the same library the same
  // rights in different places and show what the folder alone changes.
  return QByteArray("| `nv_plug` | widgets | `") + folder + "` | `plug` | `nv_top_ui` | plug-ins of the top |\n";
}

// The sound tree's totals follow from the LayerTree constructor. Five folders with a header and a
// source each give 10 files. The includes are one each in Base.cpp, Parts.h, Parts.cpp, Mid.h,
// Mid.cpp and View.h, three in Top.cpp and two in View.cpp, which makes 11. A file or include
// added to the constructor changes this expected line.
std::vector<IncludeCase> IncludeCases() {
  return {
      {"SoundTreePasses", {}, true, {"Layer check passed: 10 files, 11 includes."}},
      {"IncludeThroughTheLibrariesAUsedOneMayUse", {{"src/top/Extra.cpp", "#include \"base/Base.h\"\n"}}, true, {}},
      {"UpwardInclude",
       {{"src/base/Base.cpp", "#include \"base/Base.h\"\n#include \"top/Top.h\"\n"}},
       false,
       {"src/base/Base.cpp:2: includes \"top/Top.h\" of nv_top, which nv_base may not use (it may use nothing)",
        "Layer check failed: 1 finding(s)"}},
      {"UpwardIncludeInAHeader",
       {{"src/mid/Mid.h", "#pragma once\n#include \"top/Top.h\"\n"}},
       false,
       {"src/mid/Mid.h:2: includes \"top/Top.h\" of nv_top, which nv_mid may not use (it may use nv_parts)"}},
      {"UpwardIncludeFromAFolderNestedInTheFolderAbove",
       {{"src/mid/parts/Parts.cpp", "#include \"mid/Mid.h\"\n"}},
       false,
       {"src/mid/parts/Parts.cpp:1: includes \"mid/Mid.h\" of nv_mid, "
        "which nv_parts may not use (it may use nv_base)"}},
      {"UpwardIncludeByAPathFromTheFilesFolder",
       {{"src/mid/Mid.cpp", "#include \"../top/Top.h\"\n"}},
       false,
       {"src/mid/Mid.cpp:1: includes \"../top/Top.h\" of nv_top, which nv_mid may not use"}},
      // A library nested in a low folder may use a higher folder's library by
      // its row, yet its folder would then reach up past the folders above it.
      {"NestedLibraryIncludesAFolderOnAHigherLayer",
       {{"docs/architecture.md", LayerTable(SoundRows() + PlugRow("src/mid/plug/"))},
        {"src/mid/plug/Plug.cpp", "#include \"top/ui/View.h\"\n#include \"mid/Mid.h\"\n"}},
       false,
       {"src/mid/plug/Plug.cpp:1: includes \"top/ui/View.h\" of the folder src/top/, "
        "on a higher layer than the folder src/mid/",
        "Layer check failed: 1 finding(s)"}},
      {"SameLibraryInAFolderAboveThoseItUses",
       {{"docs/architecture.md", LayerTable(SoundRows() + PlugRow("src/plug/"))},
        {"src/plug/Plug.cpp", "#include \"top/ui/View.h\"\n#include \"mid/Mid.h\"\n"}},
       true,
       {}},
      {"LogicIncludesTheWidgetsNestedInItsFolder",
       {{"src/top/Top.cpp", "#include \"ui/View.h\"\n"}},
       false,
       {"src/top/Top.cpp:1: includes \"ui/View.h\" of nv_top_ui, which nv_top may not use (it may use nv_mid)"}},
      {"WidgetHeaderInALogicLibrary",
       {{"src/mid/Mid.cpp", "#include \"mid/Mid.h\"\n#include <QComboBox>\n"}},
       false,
       {"src/mid/Mid.cpp:2: includes the Qt Widgets header <QComboBox> in nv_mid, a logic library"}},
      {"WidgetModuleHeaderInALogicLibrary",
       {{"src/base/Base.h", "#pragma once\n  #  include <QtWidgets/QLabel>\n"}},
       false,
       {"src/base/Base.h:2: includes the Qt Widgets header <QtWidgets/QLabel> in nv_base, a logic library"}},
      {"CoreAndGuiHeadersInALogicLibrary",
       {{"src/mid/Mid.cpp", "#include <QString>\n#include <QImage>\n#include <vector>\n"}},
       true,
       {}},
      {"WidgetHeaderInAWidgetLibrary",
       {{"src/top/ui/View.cpp", "#include <QComboBox>\n#include <QtWidgets/QLabel>\n"}},
       true,
       {}},
      {"FileInNoLibrary",
       {{"src/stray/Stray.cpp", "int Stray();\n"}},
       false,
       {"src/stray/Stray.cpp: in no library of the layer table"}},
      {"UiFolderInALogicLibrary",
       {{"src/mid/ui/Panel.cpp", "int Panel();\n"}},
       false,
       {"src/mid/ui/Panel.cpp: a ui/ folder inside nv_mid, a logic library"}},
      {"ContextCallInALogicLibrary",
       {{"src/mid/Mid.cpp",
         "#include \"mid/Mid.h\"\n// core::Context() in a comment\nint Mid() { return core::Context().Get<int>(); "
         "}\n"}},
       false,
       {"src/mid/Mid.cpp:3: calls Context() in nv_mid, a logic library: hand the code what it uses",
        "Layer check failed: 1 finding(s)"}},
      {"ContextCallInAWidgetLibraryOrAListedFile",
       {{"src/top/ui/View.cpp", "void View() { core::Context(); }\n"},
        {"src/mid/Mid.cpp", "int Mid() { return core::Context().Get<int>(); }\n"},
        {"scripts/context-allowlist.txt", "# why\nsrc/mid/Mid.cpp  its reason\n"}},
       true,
       {}},
      {"NamesThatEndInContextAreNoCall",
       {{"src/mid/Mid.cpp", "int Mid() { return ProgramListContext().size() + AppContext().Count(); }\n"}},
       true,
       {}},
      {"ListedFileThatCallsTheContextNoMore",
       {{"scripts/context-allowlist.txt", "src/base/  its reason\n"}},
       false,
       {"scripts/context-allowlist.txt: src/base/ calls Context() no more; take it off the list"}},
      {"DialogFacadeInALogicLibrary",
       {{"src/mid/Mid.cpp",
         "#include \"mid/Mid.h\"\n#include \"platform/Dialogs.h\"\n// platform::ShowError(a, b) in a comment\n"
         "void Mid() { platform::ShowError(title, text); }\n"}},
       false,
       {"src/mid/Mid.cpp:2: includes \"platform/Dialogs.h\" in nv_mid, a logic library: tell the user through "
        "the core::Prompts it is handed or return a core::Outcome",
        "src/mid/Mid.cpp:4: shows a box through the dialog facade in nv_mid, a logic library",
        "Layer check failed: 2 finding(s)"}},
      {"DialogFacadeInAWidgetLibrary",
       {{"src/top/ui/View.cpp", "#include \"platform/Dialogs.h\"\nvoid View() { platform::ConfirmOkCancel(t, x); }\n"}},
       true,
       {}},
      {"TableLetsALibraryUseARowBelowIt",
       {{"docs/architecture.md", LayerTable("| `nv_base` | logic | `src/base/` | `base` | `nv_mid` | the bottom |\n"
                                            "| `nv_mid` | logic | `src/mid/` | `mid` | `nv_base` | the middle |\n")}},
       false,
       {"layer table: nv_base may use nv_mid, which is not on a row above it"}},
      {"TableLetsALogicLibraryUseWidgets",
       {{"docs/architecture.md",
         LayerTable(SoundRows() + "| `nv_above` | logic | `src/above/` | `above` | `nv_top_ui` | more |\n")}},
       false,
       {"nv_above is a logic library and may not use the widget library nv_top_ui"}},
      {"TableGivesAUiFolderToALogicLibrary",
       {{"docs/architecture.md", LayerTable("| `nv_top` | logic | `src/top/` | `top` | — | logic |\n"
                                            "| `nv_top_ui` | logic | `src/top/ui/` | `top` | `nv_top` | widgets |\n")}},
       false,
       {"nv_top_ui: a ui/ folder belongs to a widget library, not a logic one"}},
      {"TableGivesOneFolderToTwoLibraries",
       {{"docs/architecture.md",
         LayerTable(SoundRows() + "| `nv_other` | logic | `src/mid/` | `mid` | — | again |\n")}},
       false,
       {"nv_other: folder src/mid/ belongs to another library too"}},
      {"NoLayerTable", {{"docs/architecture.md", "# Architecture\n\n## Names\n"}}, false, {"no table with rows"}},
  };
}

// Failure messages then show the case's name rather than a dump of its vectors.
void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.name; }

// A tree is made inside the test body, so one case's files cannot reach another case.
class IncludeCheck : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeCheck, ReportsWhatTheTableDoesNotAllow) {
  const IncludeCase& c = GetParam();
  LayerTree tree;
  // The layer table and the allowlist are ordinary files of the tree, so a case changes them in
  // the same way as a source. Paths are plain ASCII; contents are written byte for byte.
  for (const File& file : c.files) tree.Write(QString::fromLatin1(file.path), file.content);
  const layertest::Run run = tree.CheckIncludes();
  // The script's whole output goes with a failure below, which shows what it reported instead.
  SCOPED_TRACE(run.output.toStdString());
  // The exit code is compared exactly. A script that could not be started or did not finish gives
  // -1 and fails the case, even one that expects the check to refuse the tree.
  EXPECT_EQ(run.exitCode, c.passes ? 0 : 1);
  // The reports may appear in any order, and further findings go unnoticed unless the case also
  // lists the line with their count. The text is read as UTF-8, as RunProcess reads the output.
  for (const char* report : c.reports) EXPECT_TRUE(run.output.contains(QString::fromUtf8(report))) << report;
}

// IncludeCases() is called once for the suite's values, and each element becomes a test of its own
// that can be run by name.
INSTANTIATE_TEST_SUITE_P(Cases, IncludeCheck, ::testing::ValuesIn(IncludeCases()),
                         [](const ::testing::TestParamInfo<IncludeCase>& info) {
                           // GoogleTest accepts letters, digits and underscores here and refuses
                           // duplicates, so a new case needs a name of that form that no other
                           // case has.
                           return std::string(info.param.name);
                         });

}  // namespace
