#include "core/Startup.h"

#include <gtest/gtest.h>

#include "core/mdlConstVar.h"
#include "core/mdlGlobalCmdsVar.h"
#include "core/mdlGlobalFunc.h"
#include "core/mdlGlobalVar.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

namespace {

void ResetSwitches() {
  ParamZone = 1;
  TestedSwitch = 0;
  DebugModeChoice = false;
  DebugModeDecided = false;
}

struct SwitchCase {
  QStringList args;
  int zone;
  int tested;
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, OnlyTheFirstArgumentCountsExactly) {
  ResetSwitches();
  SetCommandLine(GetParam().args);
  ParseStartupSwitches();
  EXPECT_EQ(ParamZone, GetParam().zone);
  EXPECT_EQ(TestedSwitch, GetParam().tested);
  EXPECT_TRUE(DebugLogLockReady);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchTest,
                         ::testing::Values(SwitchCase{{}, 1, 0}, SwitchCase{{"-Factory"}, 0, 0},
                                           SwitchCase{{"-factory"}, 1, 0}, SwitchCase{{"-Tested", "-Factory"}, 1, 1},
                                           SwitchCase{{"-CN", "-Factory"}, 1, 0}, SwitchCase{{"-Tested"}, 1, 1}));

class StartupOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSwitches();
    hooks_ = GlobalStartupHooks();
    StartupHooks& h = GlobalStartupHooks();
    h = StartupHooks{};
    h.trace = [this](const QString& step) { steps_ << step; };
    h.runMessageLoop = [this] {
      steps_ << "loop";
      FreeGlobalObjects();  // the main window's tear-down
      return 7;
    };
  }
  void TearDown() override { GlobalStartupHooks() = hooks_; }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  platform::ScopedDialogs scope_{dialogs_};
  StartupHooks hooks_;
  QStringList steps_;
};

TEST_F(StartupOrderTest, CreatesThenFreesInOrder) {
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Norvo\r\n");
  EXPECT_EQ(ProgramMain({}), 7);
  EXPECT_EQ(steps_, QStringList({"CreateGlobalFunc", "CreateConstVar", "ParseStartupSwitches", "CreateGlobalVar",
                                 "CreateConstLangV", "CreateOemEdition", "CreateWaitForm", "CreateGlobalCmdsVar",
                                 "CreateQeltVar", "CreateMainWindow", "CreatePortDialogs", "MessageLoop", "loop",
                                 "FreeDeveloperWindows", "FreeQeltVar", "FreeConstLangV", "FreeGlobalCmdsVar",
                                 "FreeGlobalVar", "FreeGlobalFunc", "FreeConstVar", "FreeLogLock"}));
  EXPECT_EQ(GlobalVar, nullptr);
  EXPECT_EQ(GlobalFunc, nullptr);
  EXPECT_EQ(ConstVar, nullptr);
  EXPECT_EQ(GlobalCmdsVar, nullptr);
  EXPECT_FALSE(DebugLogLockReady);
  EXPECT_TRUE(dialogs_.Messages().empty()) << "no marker: no question; Option.ini present: no error";
}

TEST_F(StartupOrderTest, FreeGlobalObjectsTwiceFreesNothingTheSecondTime) {
  ProgramMain({});
  steps_.clear();
  FreeGlobalObjects();
  EXPECT_EQ(steps_.size(), 8);
  EXPECT_EQ(GlobalVar, nullptr);
}

TEST_F(StartupOrderTest, FailingShutDownStepStopsWithTaggedError) {
  GlobalStartupHooks().runMessageLoop = [] { return 0; };
  ProgramMain({});
  GlobalStartupHooks().freeQeltVar = [] { throw std::runtime_error("boom"); };
  try {
    FreeGlobalObjects();
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ERRNO:20200909_102701,boom");
  }
  EXPECT_NE(GlobalVar, nullptr) << "steps after the failure did not run";
  GlobalStartupHooks().freeQeltVar = nullptr;
  FreeGlobalObjects();
}

TEST_F(StartupOrderTest, MissingOptionIniShowsTwoErrorsAndGoesOn) {
  GlobalStartupHooks().runMessageLoop = [] { return 0; };
  ProgramMain({});
  ASSERT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_TRUE(dialogs_.Messages()[0].text.endsWith("Not File(ERRNO:20191220_152701)"));
  EXPECT_EQ(dialogs_.Messages()[0].title, QString()) << "boxes before the main window have no title";
  EXPECT_TRUE(GlobalVar->ToolType.isEmpty());
  EXPECT_TRUE(GlobalVar->OemCo.isEmpty());
  FreeGlobalObjects();
}

struct DebugCase {
  bool debugMarker;
  bool appMarker;
  std::optional<platform::MsgResult> answer;  // the question is asked exactly when the marker exists
  bool debugMode;
  bool decided;
};

class DebugDecisionTest : public StartupOrderTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugDecisionTest, MarkersAndAnswerDecide) {
  const DebugCase& c = GetParam();
  if (c.debugMarker) testenv::TestEnv::WriteFile(env_.MarkerDir() + "NorvoDevMode.txt", "");
  if (c.appMarker) testenv::TestEnv::WriteFile(env_.ProgramDir() + "NorvoAppDev.txt", "");
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Norvo\r\n");
  if (c.answer) dialogs_.QueueMessageAnswer(*c.answer);
  GlobalStartupHooks().runMessageLoop = [] { return 0; };
  ProgramMain({});
  EXPECT_EQ(GlobalVar->DebugMode, c.debugMode);
  EXPECT_EQ(IsDebugMode(), c.debugMode);
  EXPECT_EQ(DebugModeDecided, c.decided);
  const auto messages = dialogs_.Messages();
  EXPECT_EQ(!messages.empty() && messages[0].text == "Enter DMode?", c.debugMarker);
  FreeGlobalObjects();
}

INSTANTIATE_TEST_SUITE_P(Cases, DebugDecisionTest,
                         ::testing::Values(DebugCase{false, false, std::nullopt, false, false},
                                           DebugCase{false, true, std::nullopt, false, false},
                                           DebugCase{true, true, platform::MsgResult::Ok, true, true},
                                           DebugCase{true, true, platform::MsgResult::Cancel, false, true},
                                           DebugCase{true, false, platform::MsgResult::Ok, true, true}));

TEST(Markers, TestModeMarkerNameAndCaptionTag) {
  testenv::TestEnv env;
  EXPECT_FALSE(TestModeMarkerExists());
  testenv::TestEnv::WriteFile(env.MarkerDir() + "NorvoDevMode_TestMode.txt", "");
  EXPECT_TRUE(TestModeMarkerExists());
  EXPECT_EQ(GetTestModeCaptionTag(), "(NAOY_ZOQY0QQBOFCMVQ)");
}

TEST(ConstVar, KeywordsAndMapOnOff) {
  TConstVar v;
  EXPECT_EQ(v.MapOnOff("on"), "on");
  EXPECT_EQ(v.MapOnOff("ON"), "ON");
  EXPECT_EQ(v.IgnoreCaseYes, 1);
  EXPECT_EQ(v.IgnoreCaseNo, 0);
  EXPECT_EQ(v.RollCutterText, "roll_cutter");
  EXPECT_NE(v.StateB, v.StateC);
  EXPECT_NE(v.StateA, v.StateB);
}

}  // namespace
