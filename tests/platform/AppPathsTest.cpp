// Where the program finds its shipped files: beside the executable in the build
// tree, in share/norvo-utility/ once installed under any prefix.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/AppPaths.h"
#include "support/TestEnv.h"

namespace {

// One folder layout under a temporary root; all its paths are relative to that root.
struct LayoutCase {
  // Also ends the test's name, so it must be unique and made of letters, digits or underscores.
  const char* name;
  const char* exeDir;
  std::vector<const char*> files;  // shipped files present, relative to the root
  const char* programDir;
};

// Makes a failure show the case's name instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ProgramDirLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ProgramDirLayout, IsWhereTheShippedFilesLie) {
  testenv::TestEnv env;
  for (const char* file : GetParam().files) testenv::TestEnv::WriteFile(env.Root() + QLatin1String(file), "[x]\n");
  // Needed where no shipped file lies beside the executable, since then nothing else has made that
  // folder.
  QDir().mkpath(env.Root() + QLatin1String(GetParam().exeDir));
  EXPECT_EQ(platform::paths::ProgramDirFor(env.Root() + QLatin1String(GetParam().exeDir)),
            env.Root() + QLatin1String(GetParam().programDir));
}

// The executable's own folder is tried first, then its sibling: "usr/bin/" leads to
// "usr/share/norvo-utility/". With files in both, the own folder wins; with files in neither, it
// is the answer as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramDirLayout,
    ::testing::Values(
        LayoutCase{"BuildTree", "build/bin/", {"build/bin/UtilityLanguage.ini"}, "build/bin/"},
        LayoutCase{"InstalledUnderUsr", "usr/bin/", {"usr/share/norvo-utility/UtilityLanguage.ini"},
                   "usr/share/norvo-utility/"},
        LayoutCase{"InstalledUnderAHome", "home/u/.local/bin/",
                   {"home/u/.local/share/norvo-utility/UtilityLanguage.ini"}, "home/u/.local/share/norvo-utility/"},
        LayoutCase{"BesideTheExecutableWins", "usr/bin/",
                   {"usr/bin/UtilityLanguage.ini", "usr/share/norvo-utility/UtilityLanguage.ini"}, "usr/bin/"},
        LayoutCase{"NeitherStaysBesideTheExecutable", "opt/x/", {}, "opt/x/"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
