// The build's side of the layer rules on a small tree: CMake refuses links and
// libraries the layer table does not allow, and a library sees the headers of
// the libraries it links and no others.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LayerTree.h"

namespace {

using layertest::CMakeListsWith;
using layertest::LayerTable;
using layertest::LayerTree;
using layertest::SoundRows;

// One change to the sound tree and what CMake must make of it. An empty extraCMake or tableRows
// leaves that part of the tree as the LayerTree constructor wrote it.
struct Case {
  const char* name;
  QByteArray extraCMake;  // appended to the tree's CMakeLists
  QByteArray tableRows;   // the sound rows when empty
  bool configures;
  const char* report;     // part of a line of CMake's output; none when empty
};

// A refused row breaks one rule on a tree that otherwise configures, so a wrong result points at
// that rule. Reports start at "/CMakeLists.txt" because the tree lies in a temporary folder whose
// name changes from run to run. nv_top linking nv_base is refused although it reaches nv_base
// through nv_mid: a row has to name the library that is linked directly.
std::vector<Case> Cases() {
  return {
      {"SoundTreeConfigures", "", "", true, ""},
      {"UpwardLink", "target_link_libraries(nv_base PUBLIC nv_top)\n", "", false,
       "/CMakeLists.txt: nv_base links nv_top, which its row does not let it use (it may use nothing)"},
      {"LinkToALibraryTheRowDoesNotName", "target_link_libraries(nv_top PRIVATE nv_base)\n", "", false,
       "/CMakeLists.txt: nv_top links nv_base, which its row does not let it use (it may use nv_mid)"},
      {"LogicLibraryLinksWidgets", "target_link_libraries(nv_mid PUBLIC Qt6::Widgets)\n", "", false,
       "/CMakeLists.txt: nv_mid links Qt6::Widgets, but it is a logic library"},
      {"LibraryWithoutARow", "nv_logic_library(nv_extra SOURCES src/base/Base.cpp)\n", "", false,
       "/CMakeLists.txt: nv_extra has no row in the layer table of"},
      {"LibraryOfTheOtherKind", "nv_ui_library(nv_extra SOURCES src/extra/Extra.cpp)\n",
       SoundRows() + "| `nv_extra` | logic | `src/extra/` | `extra` | — | more |\n", false,
       "nv_extra is made as a widgets library, but its row in the layer table of"},
      {"SourceOutsideTheLibrarysFolder", "target_sources(nv_mid PRIVATE src/base/Base.cpp)\n", "", false,
       "/CMakeLists.txt: nv_mid compiles src/base/Base.cpp, which lies outside its folder src/mid/"},
      {"SourceInAFolderNestedForAnotherLibrary", "target_sources(nv_top PRIVATE src/top/ui/View.cpp)\n", "", false,
       "nv_top compiles src/top/ui/View.cpp, which lies outside its folder src/top/"},
      {"RowWithoutALibrary", "",
       SoundRows() + "| `nv_missing` | logic | `src/missing/` | `missing` | — | nothing yet |\n", false,
       "the layer table names nv_missing, which the build does not define"},
  };
}

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class BuildRules : public ::testing::TestWithParam<Case> {};

TEST_P(BuildRules, ConfigureRefusesWhatTheTableDoesNotAllow) {
  const Case& c = GetParam();
  LayerTree tree;
  // Write replaces the whole file, so the extra lines follow a fresh copy of the five libraries
  // and can refer to them as existing targets.
  tree.Write(QStringLiteral("CMakeLists.txt"), CMakeListsWith(c.extraCMake));
  if (!c.tableRows.isEmpty()) tree.Write(QStringLiteral("docs/architecture.md"), LayerTable(c.tableRows));
  // LibraryOfTheOtherKind compiles this file. It lies in the folder that the nv_extra row names,
  // which leaves the kind as the one thing wrong there.
  tree.Write(QStringLiteral("src/extra/Extra.cpp"), "int Extra() { return 0; }\n");
  const layertest::Run run = tree.Configure();
  SCOPED_TRACE(run.output.toStdString());
  // A run that did not finish has the exit code -1 and also counts as refused here; the report
  // checked below tells it from a real refusal.
  EXPECT_EQ(run.exitCode == 0, c.configures);
  if (*c.report != '\0') {
    EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.report)));
  }
}

// The case name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, BuildRules, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(OwnHeaders, ALibrarySeesTheHeadersOfTheLibrariesItLinksThroughOthers) {
  LayerTree tree;
  ASSERT_EQ(tree.Configure().exitCode, 0);
  // Top.cpp includes base/Base.h, but nv_top links nv_mid alone. The header has to arrive along
  // nv_mid, nv_parts and nv_base.
  const layertest::Run run = tree.Build(QStringLiteral("nv_top"));
  EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

TEST(OwnHeaders, ALibraryDoesNotSeeTheHeadersOfALibraryAboveIt) {
  LayerTree tree;
  tree.Write(QStringLiteral("src/mid/Mid.cpp"), "#include \"top/Top.h\"\nint Mid() { return Top(); }\n");
  // Configuring succeeds because no link changed; the forbidden include shows up when the file is
  // compiled.
  ASSERT_EQ(tree.Configure().exitCode, 0);
  const layertest::Run run = tree.Build(QStringLiteral("nv_mid"));
  EXPECT_NE(run.exitCode, 0);
  // The header's name in the output ties the failure to the include, since a nonzero exit code
  // could have another cause.
  EXPECT_TRUE(run.output.contains(QStringLiteral("top/Top.h"))) << run.output.toStdString();
}

TEST(OwnHeaders, ALibraryDoesNotSeeTheHeadersNestedInItsFolderForALibraryAboveIt) {
  LayerTree tree;
  tree.Write(QStringLiteral("src/top/ui/Shared.h"), "#pragma once\nint Shared();\n");
  tree.Write(QStringLiteral("src/top/Top.cpp"), "#include \"top/ui/Shared.h\"\nint Top() { return Shared(); }\n");
  ASSERT_EQ(tree.Configure().exitCode, 0);
  // Shared.h exists inside src/top/, yet src/top/ui/ belongs to nv_top_ui, so nv_top must not find
  // it.
  const layertest::Run run = tree.Build(QStringLiteral("nv_top"));
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.output.contains(QStringLiteral("top/ui/Shared.h"))) << run.output.toStdString();
}

TEST(OwnHeaders, AReconfigureLinksNewHeadersAndDropsRemovedOnes) {
  LayerTree tree;
  ASSERT_EQ(tree.Configure().exitCode, 0);
  // The entries lie at build/include/, then the library, then the header's path below src/. A
  // header appears under the library that owns its folder, so Parts.h is under nv_parts and not
  // under nv_mid.
  EXPECT_TRUE(tree.HasEntry(QStringLiteral("build/include/nv_mid/mid/Mid.h")));
  EXPECT_FALSE(tree.HasEntry(QStringLiteral("build/include/nv_mid/base/Base.h")));
  EXPECT_FALSE(tree.HasEntry(QStringLiteral("build/include/nv_mid/mid/parts/Parts.h")));
  EXPECT_TRUE(tree.HasEntry(QStringLiteral("build/include/nv_parts/mid/parts/Parts.h")));
  EXPECT_FALSE(tree.HasEntry(QStringLiteral("build/include/nv_top/top/ui/View.h")));

  tree.Write(QStringLiteral("src/mid/Added.h"), "#pragma once\n");
  tree.Remove(QStringLiteral("src/mid/Mid.h"));
  // The second run uses the same build folder, so entries of the first run are still there unless
  // configuring removes them.
  ASSERT_EQ(tree.Configure().exitCode, 0);
  EXPECT_TRUE(tree.HasEntry(QStringLiteral("build/include/nv_mid/mid/Added.h")));
  // HasEntry also counts a link whose target is gone, so a stale link to the removed Mid.h would
  // fail here.
  EXPECT_FALSE(tree.HasEntry(QStringLiteral("build/include/nv_mid/mid/Mid.h")));
}

}  // namespace
