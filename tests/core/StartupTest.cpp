/*
 * Runs the program's start and shut-down inside the test process and checks which steps run, in
 * what order, and what they leave in the context. Hooks take the place of the message loop and of
 * the parts outside the core, a trace hook reports each step as it begins, and scripted dialogs
 * collect the message boxes. A test sets its files, queued answers and hooks first, then calls
 * ProgramMain, which reads them on its way. When its message loop does not tear down, the test
 * calls FreeGlobalObjects itself. Further cases pin down the switches, marker files and value
 * keywords.
 */
#include "core/Startup.h"

#include <gtest/gtest.h>

#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/CurrentLanguage.h"
#include "core/DebugLog.h"
#include "core/DebugMarkers.h"
#include "core/ProgramEnvironment.h"
#include "core/SharedTexts.h"
#include "core/StartSwitches.h"
#include "core/StartupHooks.h"
#include "core/ui/CoreDialogs.h"
#include "core/ui/NoticeBoxes.h"
#include "core/ValueKeywords.h"
#include "core/WaitWindow.h"
#include "platform/Dialogs.h"
#include "support/TestEnv.h"

namespace {

struct SwitchCase {
  QStringList args;
  int zone;
  int tested;
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, OnlyTheFirstArgumentCountsExactly) {
  core::Switches().arguments = GetParam().args;
  core::ParseStartupSwitches();
  EXPECT_EQ(core::Switches().paramZone, GetParam().zone);
  EXPECT_EQ(core::Switches().testedSwitch, GetParam().tested);
}

// Position and letter case both count. "-Factory" in first place turns the zone from 1 to 0, while
// "-factory" or a "-Factory" behind "-CN" or "-Tested" leaves it at 1.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchTest,
                         ::testing::Values(SwitchCase{{}, 1, 0}, SwitchCase{{"-Factory"}, 0, 0},
                                           SwitchCase{{"-factory"}, 1, 0}, SwitchCase{{"-Tested", "-Factory"}, 1, 1},
                                           SwitchCase{{"-CN", "-Factory"}, 1, 0}, SwitchCase{{"-Tested"}, 1, 1}));

class StartupOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::StartupHooks& h = Hooks();
    // Routes the start-up questions and errors to message boxes, which end up in dialogs_, where a
    // test can answer and read them.
    h.prompts = std::make_shared<core::DialogPrompts>(core::StartupTexts());
    h.trace = [this](const QString& step) { steps_ << step; };
    // Stands in for the message loop: it tears everything down as a closing main window would, and
    // its 7 must come back as the result of ProgramMain. Tests that inspect objects after
    // ProgramMain replace it.
    h.runMessageLoop = [this] {
      steps_ << "loop";
      core::FreeGlobalObjects();  // the main window's tear-down
      return 7;
    };
  }
  static core::StartupHooks& Hooks() { return core::Context().Get<core::StartupHooks>(); }

  testenv::TestEnv env_;
  platform::ScriptedDialogs dialogs_;
  // Declared after dialogs_ because it refers to it; members are destroyed in reverse, so the
  // redirection ends before the dialogs go.
  platform::ScopedDialogs scope_{dialogs_};
  QStringList steps_;
};

TEST_F(StartupOrderTest, CreatesThenFreesInOrder) {
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Norvo\r\n");
  EXPECT_EQ(core::ProgramMain({}), 7);
  EXPECT_EQ(steps_, QStringList({"ParseStartupSwitches", "CreateProgramEnvironment", "CreateSharedTexts",
                                 "CreateEdition", "CreateWaitWindow", "CreateModelObjects", "CreateMainWindow",
                                 "CreatePortDialogs", "MessageLoop", "loop", "FreeDeveloperWindows", "FreeModelObjects",
                                 "FreeSharedTexts", "FreeProgramEnvironment", "FreeDebugLog"}));
  core::AppContext& context = core::Context();
  EXPECT_EQ(context.Find<core::ProgramEnvironment>(), nullptr);
  EXPECT_EQ(context.Find<core::SharedTexts>(), nullptr);
  EXPECT_EQ(context.Find<core::WaitWindow>(), nullptr);
  EXPECT_EQ(context.Find<core::CommandsLibrary>(), nullptr);
  EXPECT_EQ(context.Find<core::DebugLog>(), nullptr);
  EXPECT_TRUE(dialogs_.Messages().empty()) << "no marker: no question; Option.ini present: no error";
}

// Records when an object of the test is made and freed.
struct Probe {
  // The body reads the member name_, since the parameter has already been moved from.
  Probe(QStringList& log, QString name) : log_(log), name_(std::move(name)) { log_ << "make " + name_; }
  ~Probe() { log_ << "free " + name_; }
  // A reference, so the log must outlive the probe; the order test therefore frees its probes
  // before its local log goes out of scope.
  QStringList& log_;
  QString name_;
};
// The context looks objects up by type, so the edition and the model objects each need a probe
// type of their own.
struct EditionProbe : Probe {
  using Probe::Probe;
};
struct ModelObjectsProbe : Probe {
  using Probe::Probe;
};

// Each step's objects are in the context when the next step runs, and each
// shut-down step frees its objects: the reverse of their making.
TEST_F(StartupOrderTest, EachStepFindsTheObjectsOfTheStepsBeforeIt) {
  QStringList log;
  core::AppContext& context = core::Context();
  // Lists what the context holds at this moment, in a fixed order that does not show the order of
  // making. The model objects are left out; their "make" and "free" lines in the log show when
  // they come and go.
  const auto made = [&context] {
    QStringList names;
    if (context.Find<core::DebugLog>()) names << "DebugLog";
    if (context.Find<core::ProgramEnvironment>()) names << "ProgramEnvironment";
    if (context.Find<core::SharedTexts>()) names << "SharedTexts";
    if (context.Find<EditionProbe>()) names << "Edition";
    if (context.Find<core::WaitWindow>()) names << "WaitWindow";
    return names.join(u',');
  };
  core::StartupHooks& h = Hooks();
  // The trace fires before the step does its work, so an entry shows the state the step finds:
  // "CreateEdition" lists no Edition yet, and "make edition" follows it.
  h.trace = [&](const QString& step) { log << step + ": " + made(); };
  h.createEdition = [&](const QString& toolType, const QString&) {
    EXPECT_EQ(toolType, "Norvo") << "the Option.ini code of the environment";
    context.Emplace<EditionProbe>(log, QStringLiteral("edition"));
  };
  h.freeEdition = [&context] { context.Free<EditionProbe>(); };
  h.createModelObjects = [&] { context.Emplace<ModelObjectsProbe>(log, QStringLiteral("models")); };
  h.freeModelObjects = [&context] { context.Free<ModelObjectsProbe>(); };
  // Unlike the fixture's loop, this one frees nothing, so the objects outlive ProgramMain and the
  // shut-down is started below.
  h.runMessageLoop = [] { return 0; };
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Norvo\r\n");

  core::ProgramMain({});
  core::FreeGlobalObjects();
  const QString all = "DebugLog,ProgramEnvironment,SharedTexts,Edition,WaitWindow";
  // The edition and the wait window go during FreeProgramEnvironment, not in steps of their own:
  // both are still listed when it begins, and just DebugLog is left when FreeDebugLog begins. The
  // debug log is there from the first step to the last, so every step can write to it.
  EXPECT_EQ(log, QStringList({
                     "ParseStartupSwitches: DebugLog",
                     "CreateProgramEnvironment: DebugLog",
                     "CreateSharedTexts: DebugLog,ProgramEnvironment",
                     "CreateEdition: DebugLog,ProgramEnvironment,SharedTexts",
                     "make edition",
                     "CreateWaitWindow: DebugLog,ProgramEnvironment,SharedTexts,Edition",
                     "CreateModelObjects: " + all,
                     "make models",
                     "CreateMainWindow: " + all,
                     "CreatePortDialogs: " + all,
                     "MessageLoop: " + all,
                     "FreeDeveloperWindows: " + all,
                     "FreeModelObjects: " + all,
                     "free models",
                     "FreeSharedTexts: " + all,
                     "FreeProgramEnvironment: DebugLog,ProgramEnvironment,Edition,WaitWindow",
                     "free edition",
                     "FreeDebugLog: DebugLog",
                 }));
  EXPECT_EQ(made(), "");
}

TEST_F(StartupOrderTest, FreeGlobalObjectsTwiceFreesNothingTheSecondTime) {
  core::ProgramMain({});
  // The fixture's loop has already torn everything down by now, so clearing the log leaves room
  // for the second shut-down alone.
  steps_.clear();
  core::FreeGlobalObjects();
  // The second call still goes through all five Free steps, so each must cope with its objects
  // being gone already.
  EXPECT_EQ(steps_.size(), 5);
  EXPECT_EQ(core::Context().Find<core::ProgramEnvironment>(), nullptr);
}

TEST_F(StartupOrderTest, FailingShutDownStepStopsWithTaggedError) {
  Hooks().runMessageLoop = [] { return 0; };
  core::ProgramMain({});
  // Set after ProgramMain, so that start-up succeeds and the failure comes in the second of the
  // five shut-down steps.
  Hooks().freeModelObjects = [] { throw std::runtime_error("boom"); };
  try {
    core::FreeGlobalObjects();
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    // The error keeps its type and its own text, with the number of the failing place put in
    // front: "boom" becomes "ERRNO:20200909_102701,boom".
    EXPECT_STREQ(e.what(), "ERRNO:20200909_102701,boom");
  }
  EXPECT_NE(core::Context().Find<core::ProgramEnvironment>(), nullptr) << "steps after the failure did not run";
  // An empty hook is passed over, so the repeated call can finish the steps that the exception cut
  // off.
  Hooks().freeModelObjects = nullptr;
  core::FreeGlobalObjects();
}

TEST_F(StartupOrderTest, MissingOptionIniShowsTwoErrorsAndGoesOn) {
  Hooks().runMessageLoop = [] { return 0; };
  core::ProgramMain({});
  // ASSERT ends the test here on a wrong count, before the indexing below could reach past the end
  // of the list.
  ASSERT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_TRUE(dialogs_.Messages()[0].text.endsWith("Not File(ERRNO:20191220_152701)"));
  EXPECT_EQ(dialogs_.Messages()[0].title, QString()) << "boxes before the main window have no title";
  EXPECT_TRUE(core::Environment().toolType.isEmpty());
  EXPECT_TRUE(core::Environment().oemCo.isEmpty());
  core::FreeGlobalObjects();
}

struct DebugCase {
  bool debugMarker;
  bool appMarker;
  std::optional<platform::MsgResult> answer;  // the question is asked exactly when the marker exists
  bool debugMode;
  // Decided means that the question was answered, not that debug mode is on: Cancel gives
  // debugMode false but decided true.
  bool decided;
};

// StartupOrderTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class DebugDecisionTest : public StartupOrderTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugDecisionTest, MarkersAndAnswerDecide) {
  const DebugCase& c = GetParam();
  if (c.debugMarker) testenv::TestEnv::WriteFile(env_.MarkerDir() + "NorvoDevMode.txt", "");
  if (c.appMarker) testenv::TestEnv::WriteFile(env_.ProgramDir() + "NorvoAppDev.txt", "");
  testenv::TestEnv::WriteFile(env_.ProgramDir() + "Option.ini", "[Option]\r\nToolType=Norvo\r\nOemCo=Norvo_Norvo\r\n");
  // Queued before ProgramMain because the question is asked while it runs.
  if (c.answer) dialogs_.QueueMessageAnswer(*c.answer);
  // Leaves the environment alive after ProgramMain, so that its debugMode can be read below.
  Hooks().runMessageLoop = [] { return 0; };
  core::ProgramMain({});
  EXPECT_EQ(core::Environment().debugMode, c.debugMode);
  EXPECT_EQ(core::IsDebugMode(), c.debugMode);
  EXPECT_EQ(core::Switches().debugModeDecided, c.decided);
  const auto messages = dialogs_.Messages();
  // Compares in both directions: the question must come first when the marker exists and must not
  // come first otherwise. The empty check keeps messages[0] from being read on an empty list.
  EXPECT_EQ(!messages.empty() && messages[0].text == "Enter DMode?", c.debugMarker);
  core::FreeGlobalObjects();
}

// The app marker changes no outcome: alone it raises no question, and with the debug marker and Ok
// the result is the same with or without it.
INSTANTIATE_TEST_SUITE_P(Cases, DebugDecisionTest,
                         ::testing::Values(DebugCase{false, false, std::nullopt, false, false},
                                           DebugCase{false, true, std::nullopt, false, false},
                                           DebugCase{true, true, platform::MsgResult::Ok, true, true},
                                           DebugCase{true, true, platform::MsgResult::Cancel, false, true},
                                           DebugCase{true, false, platform::MsgResult::Ok, true, true}));

// What one test changes in the switches or the language stays in its own
// context; the next test, whatever the order, starts from the defaults.
struct LeftBehind {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*change)();
};

const LeftBehind kChanges[] = {
    {"FactorySwitch", [] {
       // With "-Factory" in first place, parsing moves paramZone from its default 1 to 0; the next
       // entry does the same for testedSwitch.
       core::Switches().arguments = {"-Factory", "-Tested"};
       core::ParseStartupSwitches();
     }},
    {"TestedSwitch", [] {
       core::Switches().arguments = {"-Tested"};
       core::ParseStartupSwitches();
     }},
    {"DebugDecision", [] {
       core::Switches().debugModeDecided = true;
       core::Switches().debugModeChoice = true;
     }},
    {"LegacyDialect", [] { core::Switches().legacyDialectPermission = 1; }},
    {"Language", [] {
       core::Language().langId = "1049";
       core::Language().langFileName = "Other.ini";
       core::Language().msgTitleError = "Ошибка";
     }},
};

class NothingLeftBehindTest : public ::testing::TestWithParam<LeftBehind> {};

// The checks come before the change and nothing undoes it afterwards, so a value that leaked out
// of one case would fail the checks of the next.
TEST_P(NothingLeftBehindTest, StartsFromTheDefaultsThenChangesThem) {
  const core::StartSwitches& switches = core::Switches();
  EXPECT_TRUE(switches.arguments.isEmpty());
  EXPECT_EQ(switches.paramZone, 1);
  EXPECT_EQ(switches.testedSwitch, 0);
  EXPECT_FALSE(switches.debugModeDecided);
  EXPECT_EQ(switches.legacyDialectPermission, 0);
  EXPECT_EQ(core::Language().langId, QString());
  EXPECT_EQ(core::Language().langFileName, "UtilityLanguage.ini");
  EXPECT_EQ(core::Language().msgTitleError, QString());
  GetParam().change();
}

INSTANTIATE_TEST_SUITE_P(Changes, NothingLeftBehindTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Markers, TestModeMarkerNameAndCaptionTag) {
  testenv::TestEnv env;
  // Asked once before the file exists and once after, so an answer remembered from the first call
  // would fail the second check.
  EXPECT_FALSE(core::TestModeMarkerExists());
  testenv::TestEnv::WriteFile(env.MarkerDir() + "NorvoDevMode_TestMode.txt", "");
  EXPECT_TRUE(core::TestModeMarkerExists());
  EXPECT_EQ(core::GetTestModeCaptionTag(), "(NAOY_ZOQY0QQBOFCMVQ)");
}

TEST(ValueKeywords, KeywordsAndMapOnOff) {
  EXPECT_EQ(core::MapOnOff("on"), "on");
  // The text comes back in the letter case it was given; "ON" is not turned into "on".
  EXPECT_EQ(core::MapOnOff("ON"), "ON");
  EXPECT_EQ(core::kIgnoreCaseYes, 1);
  EXPECT_EQ(core::kIgnoreCaseNo, 0);
  EXPECT_EQ(core::kRollCutterText, "roll_cutter");
  EXPECT_NE(core::kStateB, core::kStateC);
  EXPECT_NE(core::kStateA, core::kStateB);
}

}  // namespace
