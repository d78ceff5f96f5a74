/*
 * Checks how the program environment settles tool type, edition and folders while it is
 * constructed. Each case prepares Option.ini and the start-up hooks first, because the constructor
 * already reads them, then compares the resulting fields and the error boxes shown. In debug mode
 * a dialog hook may supply both codes; otherwise they come from the file. A last test looks at the
 * folders with debug mode off.
 */
#include "core/ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <optional>

#include "core/AppContext.h"
#include "core/StartupHooks.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/NoticeBoxes.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

namespace {

struct DialogAnswer {
  QString toolType, oemCo;
};

// One start-up: the first fields are what it finds, the last four what must come of it.
struct OptionCase {
  const char* name;
  std::optional<QByteArray> optionIni;  // nullopt: no file
  bool debug;
  std::optional<DialogAnswer> dialog;   // nullopt: no dialog installed
  QString toolType, oemCo;
  int errorBoxes;
  bool dialogShown;
};

class OptionIniTest : public ::testing::TestWithParam<OptionCase> {
 protected:
  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
};

// After checking the constructor's decision, the test changes the file and asks again, to show
// that the first decision stands.
TEST_P(OptionIniTest, DecidesToolTypeAndEditionOnce) {
  const OptionCase& c = GetParam();
  if (c.optionIni) testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", *c.optionIni);
  bool shown = false;
  // The hook answers through its reference parameters. Empty strings stand for a dialog closed
  // without a choice.
  if (c.dialog)
    core::Context().Get<core::StartupHooks>().testConfigDialog = [&](QString& toolType, QString& oemCo) {
      shown = true;
      toolType = c.dialog->toolType;
      oemCo = c.dialog->oemCo;
    };
  // Must be in place before the constructor runs, since a missing file is reported from there.
  core::Context().Get<core::StartupHooks>().prompts = std::make_shared<core::DialogPrompts>(core::StartupTexts());
  core::ProgramEnvironment vars(true, c.debug);
  EXPECT_EQ(vars.toolType, c.toolType);
  EXPECT_EQ(vars.oemCo, c.oemCo);
  EXPECT_EQ(shown, c.dialogShown);
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(static_cast<int>(boxes.size()), c.errorBoxes);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.title, QString()) << "boxes before the caption pass have no title";
    EXPECT_EQ(box.icon, platform::MsgIcon::Error);
    EXPECT_EQ(box.text, "File " + env_.ProgramDir() + "Option.ini Not File(ERRNO:20191220_152701)");
  }

  // Values unlike those of any case, so a second reading of the file would show in the results
  // below.
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\nToolType=Later\nOemCo=Later\n");
  QString toolType, oemCo;
  bool done = false;
  vars.GetToolTypeAndOemCo(toolType, oemCo, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(toolType, c.toolType) << "decided once per run";
  EXPECT_EQ(oemCo, c.oemCo);
}

// Lines end in CR LF here and in a bare LF in the other cases, so both endings are covered.
const QByteArray kFull = "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Qelt\r\n";

// The dialog counts only with both codes: {"Dlg", ""} yields the file's pair, not a mix. With both
// given the file is not missed, so the case without a file expects 0 boxes instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionIniTest,
    ::testing::Values(
        OptionCase{"both keys", kFull, false, std::nullopt, "Norvo", "Norvo_Qelt", 0, false},
        OptionCase{"tool type only", "[Option]\nToolType=Norvo\n", false, std::nullopt, "Norvo", "", 0, false},
        OptionCase{"no section", "[Other]\nToolType=Norvo\n", false, std::nullopt, "", "", 0, false},
        OptionCase{"no file", std::nullopt, false, std::nullopt, "", "", 2, false},
        OptionCase{"dialog ignored outside debug", kFull, false, DialogAnswer{"Dlg", "Dlg_Co"}, "Norvo", "Norvo_Qelt",
                   0, false},
        OptionCase{"debug dialog closed unchanged", kFull, true, DialogAnswer{}, "Norvo", "Norvo_Qelt", 0, true},
        OptionCase{"debug dialog both codes win", std::nullopt, true, DialogAnswer{"Dlg", "Dlg_Co"}, "Dlg", "Dlg_Co",
                   0, true},
        OptionCase{"debug dialog one code only", kFull, true, DialogAnswer{"Dlg", ""}, "Norvo", "Norvo_Qelt", 0,
                   true},
        OptionCase{"debug without dialog", kFull, true, std::nullopt, "Norvo", "Norvo_Qelt", 0, false}),
    [](const auto& info) {
      // GoogleTest does not accept blanks in test names, so "no file" becomes "no_file".
      QString name = QString::fromLatin1(info.param.name);
      name.replace(u' ', u'_');
      return name.toStdString();
    });

class ProgramEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
  }
  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
};

TEST_F(ProgramEnvironmentTest, FoldersOutsideDebugMode) {
  // The second argument is the debug flag.
  core::ProgramEnvironment vars(true, false);
  EXPECT_EQ(vars.debugBasePath, "x/x\\x");
  EXPECT_EQ(vars.userDataDir, env_.Root() + "data/norvo-utility/UserData/");
  // The constructor makes this folder; the test itself does not.
  EXPECT_TRUE(QDir(vars.userDataDir).exists());
  // Without NoDotAndDotDot the entries "." and ".." would keep the list from being empty.
  EXPECT_TRUE(QDir(vars.userDataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
      << "no debug folder is made";
  EXPECT_EQ(vars.programDir, env_.ProgramDir());
  EXPECT_EQ(vars.configDir, env_.ProgramDir());
}

}  // namespace
