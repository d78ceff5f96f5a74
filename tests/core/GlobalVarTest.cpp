/*
 * Checks TGlobalVar, whose constructor decides the tool type and edition from Option.ini or, in
 * debug mode, from a dialog callback, and also sets up the folders. Each fixture therefore
 * prepares a test environment and scripted dialogs first, and the test body constructs the object
 * afterwards. Later tests look at the titles, buttons and sizes of the boxes and message forms it
 * requests. The last ones run its wait loop on a virtual clock and check tick arithmetic across
 * the counter's wrap.
 */
#include "core/mdlGlobalVar.h"

#include <gtest/gtest.h>

#include <QDir>
#include <optional>

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

namespace {

// What the installed callback writes into its two output arguments; empty fields stand for a
// dialog closed without a choice.
struct DialogAnswer {
  QString toolType, oemCo;
};

// The first four fields describe the start conditions, the rest what must hold once the object is
// constructed.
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
  // The callback is static and outlives the test, but the lambda put there refers to locals of the
  // test body. It has to be cleared before a later test constructs a TGlobalVar in debug mode.
  void TearDown() override { TGlobalVar::TestCfgDialog = nullptr; }
  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
};

TEST_P(OptionIniTest, DecidesToolTypeAndEditionOnce) {
  const OptionCase& c = GetParam();
  if (c.optionIni) testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", *c.optionIni);
  bool shown = false;
  if (c.dialog)
    TGlobalVar::TestCfgDialog = [&](QString& toolType, QString& oemCo) {
      shown = true;
      toolType = c.dialog->toolType;
      oemCo = c.dialog->oemCo;
    };
  // The decision falls in the constructor, so the file and the callback must be in place by now.
  TGlobalVar vars(true, c.debug);
  EXPECT_EQ(vars.ToolType, c.toolType);
  EXPECT_EQ(vars.OemCo, c.oemCo);
  EXPECT_EQ(shown, c.dialogShown);
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(static_cast<int>(boxes.size()), c.errorBoxes);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.title, QString()) << "boxes before the caption pass have no title";
    EXPECT_EQ(box.icon, platform::MsgIcon::Error);
    EXPECT_EQ(box.text, "File " + env_.ProgramDir() + "Option.ini Not File(ERRNO:20191220_152701)");
  }

  // Other values are written to the file after the decision. Asking again must still give the
  // first result, also when that result was empty because there was no file.
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\nToolType=Later\nOemCo=Later\n");
  QString toolType, oemCo;
  bool done = false;
  vars.GetToolTypeAndOemCo(toolType, oemCo, done);
  EXPECT_TRUE(done);
  EXPECT_EQ(toolType, c.toolType) << "decided once per run";
  EXPECT_EQ(oemCo, c.oemCo);
}

const QByteArray kFull = "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Qelt\r\n";

// The dialog wins when it supplies both codes, and then a missing file brings no error box. With
// just one code, "Dlg" is discarded and both values come from the file, so the two sources are not
// mixed. Without a file and without a dialog, two error boxes appear and both values stay empty.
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
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so the spaces
      // have to go.
      QString name = QString::fromLatin1(info.param.name);
      name.replace(u' ', u'_');
      return name.toStdString();
    });

class GlobalVarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this file the constructor would show error boxes, which would upset the box lists
    // the tests compare.
    testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
  }
  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
};

TEST_F(GlobalVarTest, FoldersOutsideDebugMode) {
  TGlobalVar vars(true, false);
  EXPECT_EQ(vars.DebugBasePath, "x/x\\x");
  EXPECT_EQ(vars.UserDataDir, env_.Root() + "data/norvo-utility/UserData/");
  EXPECT_TRUE(QDir(vars.UserDataDir).exists());
  EXPECT_TRUE(QDir(vars.UserDataDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
      << "no debug folder is made";
  EXPECT_EQ(vars.ProgramDir, env_.ProgramDir());
  EXPECT_EQ(vars.ConfigDir, env_.ProgramDir());
  EXPECT_EQ(vars.MsgFormHeight, 390);
  EXPECT_EQ(vars.MsgFormWidth, 396);
}

TEST_F(GlobalVarTest, ErrorTitleOfTheTestBoxStays) {
  TGlobalVar vars(true, false);
  // The first box has an empty title because no caption is set yet. The test box brings its own
  // title, which the following error box still carries until ErrorCaption is assigned.
  vars.ErrorBox("a");
  vars.ErrorBoxTest("b");
  vars.ErrorBox("c");
  vars.ErrorCaption = "Error";  // the caption pass of a language change
  vars.ErrorBox("d");
  QStringList titles;
  for (const auto& m : dialogs_.Messages()) titles << m.title;
  EXPECT_EQ(titles, QStringList({"", QStringLiteral("测试对话框"), QStringLiteral("测试对话框"), "Error"}));
}

TEST_F(GlobalVarTest, BoxesCarryTheirOwnTitlesAndButtons) {
  TGlobalVar vars(true, false);
  vars.InfoCaption = "Message";
  vars.ConfirmCaption = "Warn";
  vars.InfoBox("saved");
  dialogs_.QueueMessageAnswer(platform::MsgResult::Ok);
  EXPECT_TRUE(vars.ConfirmBox("go on?"));
  // No answer is queued for this second question, so it counts as refused.
  EXPECT_FALSE(vars.ConfirmBox("again?")) << "Cancel is preselected";
  const auto boxes = dialogs_.Messages();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].title, "Message");
  EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Information);
  EXPECT_EQ(boxes[1].title, "Warn");
  EXPECT_EQ(boxes[1].buttons, platform::MsgButtons::OkCancel);
  EXPECT_EQ(boxes[1].icon, platform::MsgIcon::Question);
  EXPECT_TRUE(boxes[1].topmost);
}

TEST_F(GlobalVarTest, MessageFormRequestsCarryModeAndSize) {
  TGlobalVar vars(true, false);
  vars.ShowMsgForm("designed");
  vars.ShowMsgFormSized("sized", 500, 600);
  // One answer for two questions: the first is confirmed, the second finds none and returns false.
  dialogs_.QueueFormAnswer(true);
  EXPECT_TRUE(vars.ConfirmMsgFormSized("ok?", vars.MsgFormHeight, vars.MsgFormWidth));
  EXPECT_FALSE(vars.ConfirmMsgFormSized("closed?", 113, 396)) << "closed without OK";
  const auto forms = dialogs_.Forms();
  ASSERT_EQ(forms.size(), 4u);
  // Text, mode, height, width. The form without a given size is recorded with 0 for both, and the
  // height comes before the width, as in the calls.
  const std::tuple<QString, int, int, int> expected[] = {
      {"designed", 1, 0, 0}, {"sized", 0, 500, 600}, {"ok?", 3, 390, 396}, {"closed?", 3, 113, 396}};
  for (size_t i = 0; i < forms.size(); ++i)
    EXPECT_EQ(std::tuple(forms[i].text, forms[i].mode, forms[i].height, forms[i].width), expected[i]) << i;
}

struct WaitCase {
  std::uint32_t ms;
  std::uint32_t elapsed;
  int sleeps;
};

// Adds the parameter to the existing fixture through WithParamInterface, because TestWithParam
// would bring in a second Test base class.
class WaitMsTest : public GlobalVarTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitMsTest, SleepsInStepsOf50UntilPastTheWait) {
  TGlobalVar vars(true, false);
  // The start lies 64 ticks before the wrap, so the second sleep of 50 takes the counter to 36.
  platform::VirtualClock clock(0xFFFFFFC0u);  // the tick counter wraps during the wait
  platform::ScopedClock scope(clock);
  EXPECT_EQ(vars.WaitMs(GetParam().ms), GetParam().elapsed);
  EXPECT_EQ(clock.SleepCount(), GetParam().sleeps);
}

// The loop ends once the elapsed time is greater than the wait, not equal to it. A wait of 100
// goes on at 100 and stops at 150 after three sleeps; 150 needs a fourth, and 0 still sleeps once.
INSTANTIATE_TEST_SUITE_P(Cases, WaitMsTest,
                         ::testing::Values(WaitCase{0, 50, 1}, WaitCase{100, 150, 3}, WaitCase{149, 150, 3},
                                           WaitCase{150, 200, 4}));

TEST(TickDiff, AcrossTheWrapOfTheCounter) {
  // There are 16 ticks up to the wrap and 16 after it, which is what unsigned 32-bit subtraction
  // gives.
  EXPECT_EQ(TGlobalVar::TickDiff(0xFFFFFFF0u, 16), 32u);
  EXPECT_EQ(TGlobalVar::TickDiff(100, 250), 150u);
}

}  // namespace
