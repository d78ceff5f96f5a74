// The firmware group's widgets on a window of its own: the lock list and the
// fixed firmware lock (controls found by object name), the file chooser, the
// developer-only repeat button, and one update clicked through to the
// simulated printer.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "SimServer.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ProgramEnvironment.h"
#include "core/StartSwitches.h"
#include "downloads/ui/FirmwareGroup.h"
#include "downloads/ui/UiLock.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"

namespace {

using namespace downloads;
using namespace catalog;

// Puts the firmware group into a bare window and checks what its buttons and its two kinds of lock
// do to the widgets around it. SetUp loads a model catalogue, selects a model and switches debug
// mode off; a test that needs debug mode changes that before BuildWindow, which creates the group.
// Tests then reach widgets by object name through Child or through the group's own members. The
// scripted dialogs answer the file chooser and record the message boxes, and the last test clicks
// an update through to a simulated printer over TCP.
class GroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadModelCatalog(env.WriteProgramFile(QStringLiteral("DownloadCatalog.ini"), kDownloadCatalog));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("PlainModel-P1"));
    // The decision is marked as already made and the choice is off, so a test starts outside debug
    // mode; RepeatButton then only has to change debugModeChoice.
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = false;
  }
  void TearDown() override {
    LoadModelCatalog(QString());
  }

  // Writes Option.ini before the environment is constructed in the context, so the file is already
  // there for the constructor. The unlock button test asserts that the debug argument arrives as
  // debugMode.
  void StartEnvironment(bool debug) {
    env.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
    core::Context().Emplace<core::ProgramEnvironment>(true, debug);
  }

  // A window with the containers the fixed lock names, one control it must
  // leave alone, and the firmware and screen-file groups with their parts.
  void BuildWindow() {
    auto* layout = new QVBoxLayout(&window);
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter", "btnSwtToTstPgm", "btnOther",
                             "grpDownloadEnvVar", "grpCheckPrtFwVer"}) {
      // Push buttons can stand in for a toolbar or a panel because these widgets are looked up by
      // object name as plain QWidget. The window is their parent and deletes them.
      auto* widget = new QPushButton(&window);
      widget->setObjectName(QString::fromLatin1(name));
      layout->addWidget(widget);
    }
    auto* firmware = new QGroupBox(&window);
    firmware->setObjectName(QStringLiteral("grpDownDFU"));
    auto* screen = new QGroupBox(&window);
    screen->setObjectName(QStringLiteral("grpDownScreenFile"));
    // The group gets only the firmware box. The unlock button is a separate widget in the
    // screen-file box, and the window's lock list is what shows and hides it.
    group = new FirmwareGroup(firmware, kTestTexts);
    (new QVBoxLayout(firmware))->addWidget(group);
    (new QVBoxLayout(screen))->addWidget(new UnlockInterfaceButton(screen));
    layout->addWidget(firmware);
    layout->addWidget(screen);
  }

  // Searches the whole widget tree, so it also finds widgets nested in the two boxes. It gives
  // null for an unknown name, so BuildWindow has to run first.
  QWidget* Child(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }

  testenv::TestEnv env;
  // Has to stay above scopedDialogs: members are built in declaration order and destroyed in
  // reverse, so the scope ends before the dialogs it was given.
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  QWidget window;
  // Null until BuildWindow; afterwards the window's widget tree owns it.
  FirmwareGroup* group = nullptr;
};

TEST_F(GroupTest, LockListGivesEachControlItsOwnStateBack) {
  BuildWindow();
  QWidget* enabled = Child("btnOther");
  QWidget* disabled = Child("pnlUtility");
  // One control is already disabled before the lock. A restore that simply enabled everything
  // would pass for btnOther and fail for this one.
  disabled->setEnabled(false);
  UiLockList& list = UiLockList::Of(&window);
  EXPECT_EQ(&UiLockList::Of(&window), &list) << "one list per window";
  // The caller hands over the state to go back to, so it has to be read before
  // DisableUiLockControls changes it.
  list.AddUiLockEntry(enabled, enabled->isEnabled());
  list.AddUiLockEntry(disabled, disabled->isEnabled());
  list.DisableUiLockControls();
  EXPECT_FALSE(enabled->isEnabled());
  EXPECT_FALSE(disabled->isEnabled());
  EXPECT_TRUE(Child("btnUnlockIFace")->isHidden()) << "outside debug mode the unlock button stays hidden";
  list.RestoreUiLockControls();
  EXPECT_TRUE(enabled->isEnabled());
  EXPECT_FALSE(disabled->isEnabled());
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(GroupTest, UnlockButtonShowsWhileTheListLockHoldsInDebugMode) {
  StartEnvironment(true);
  ASSERT_TRUE(core::Environment().debugMode);
  BuildWindow();
  QWidget* control = Child("btnOther");
  UiLockList& list = UiLockList::Of(&window);
  list.AddUiLockEntry(control, true);
  list.DisableUiLockControls();
  auto* unlock = window.findChild<QPushButton*>(QStringLiteral("btnUnlockIFace"));
  // The window is never shown, so isVisible would be false for its children whatever the lock did;
  // isHidden still tells whether the button itself was shown or hidden.
  EXPECT_FALSE(unlock->isHidden());
  // The click does the restoring itself: the control is enabled again before RestoreUiLockControls
  // is called below.
  unlock->click();
  EXPECT_TRUE(control->isEnabled());
  EXPECT_TRUE(unlock->isHidden());
  list.RestoreUiLockControls();
  EXPECT_TRUE(unlock->isHidden()) << "an empty restore only hides the button";
}

TEST_F(GroupTest, FixedLockDisablesExactlyItsContainers) {
  BuildWindow();
  group->LockForDfuDownload();
  for (const QString& name : kFirmwareLockNames) {
    QWidget* control = window.findChild<QWidget*>(name);
    // Stops the test at a lock name BuildWindow did not create, before the null pointer is used.
    ASSERT_NE(control, nullptr) << name.toStdString();
    EXPECT_FALSE(control->isEnabled()) << name.toStdString();
  }
  EXPECT_FALSE(Child("grpCheckPrtFwVer")->isEnabled()) << "a version check would write into the transfer";
  EXPECT_TRUE(Child("btnOther")->isEnabled());
  EXPECT_TRUE(Child("grpDownDFU")->isEnabled());
  EXPECT_TRUE(group->btnDownload->isEnabled()) << "the update button is the stop button";
  EXPECT_EQ(group->btnDownload->text(), "<msgCC>");
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  // A widget without a cursor of its own reports its parent's, so this would fail if the group box
  // kept a different one over the window's.
  EXPECT_EQ(Child("grpDownDFU")->cursor().shape(), Qt::WaitCursor);
  group->UnlockAfterDfuDownload();
  for (const QString& name : kFirmwareLockNames) EXPECT_TRUE(window.findChild<QWidget*>(name)->isEnabled());
  EXPECT_EQ(group->btnDownload->text(), "<msgDFU>");
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GroupTest, ChosenFileIsShownAndNamesTheDownload) {
  BuildWindow();
  // Shown on purpose, so that finding it hidden below proves that choosing a file hides it.
  group->proDFU->show();
  dialogs.QueueFileAnswer({env.Root() + "fw_V3.bin"});
  group->btnSF->click();
  EXPECT_EQ(group->txtFileName->text(), env.Root() + "fw_V3.bin");
  // The field keeps the full path while the download is named by the bare file name.
  EXPECT_EQ(core::Context().Get<TransferState>().DownloadFileName, "fw_V3.bin");
  EXPECT_TRUE(group->proDFU->isHidden());
  EXPECT_TRUE(group->lblProgressInfo->isHidden());
  // A request can be of several kinds; get_if gives null when the last one was not for a file.
  const auto* request = std::get_if<platform::FileRequest>(&dialogs.Requests().back());
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->filter.contains("*.bin"));
  EXPECT_TRUE(request->filter.contains("*.ext4"));
}

TEST_F(GroupTest, TheUpdateButtonWaitsForAFile) {
  BuildWindow();
  EXPECT_FALSE(group->btnDownload->isEnabled()) << "no file chosen yet";
  // An empty list of files is the answer of a cancelled chooser.
  dialogs.QueueFileAnswer({});
  group->btnSF->click();
  EXPECT_FALSE(group->btnDownload->isEnabled()) << "the chooser was cancelled";
  dialogs.QueueFileAnswer({env.Root() + "fw_V3.bin"});
  group->btnSF->click();
  EXPECT_TRUE(group->btnDownload->isEnabled());
  group->txtFileName->clear();
  EXPECT_FALSE(group->btnDownload->isEnabled()) << "the file field emptied";
}

struct DebugCase {
  bool debug;
};

// The one flag is both the switch to set and the expected result, for the button's visibility and
// for whether the automatic test starts.
class RepeatButton : public GroupTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(RepeatButton, IsOfferedOnlyInDebugMode) {
  // Has to precede BuildWindow, where the group is created.
  core::Switches().debugModeChoice = GetParam().debug;
  BuildWindow();
  EXPECT_EQ(!group->Button49->isHidden(), GetParam().debug);
  EXPECT_EQ(group->Flow().StartAutoTest(), GetParam().debug);
  group->Flow().StopAutoTest();
}

INSTANTIATE_TEST_SUITE_P(Modes, RepeatButton, ::testing::Values(DebugCase{false}, DebugCase{true}));

TEST_F(GroupTest, UpdateClickedThroughToTheSimulatedPrinter) {
  sim::SimulatedPrinter simulator{sim::Personality{}};
  ASSERT_TRUE(simulator.StartTcp());
  printer::CurrentSession().SetPortDescriptor(simulator.NetDescriptor());
  printer::CurrentSession().SetProtocolMode(2);
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  BuildWindow();
  const QByteArray file = PatternBytes(300000);
  group->txtFileName->setText(testenv::TestEnv::WriteFile(env.Root() + "page_fw.bin", file));
  group->btnDownload->click();
  // The flow needs the event loop, so the test pumps events until the lock is seen and then until
  // the flow is idle again.
  EXPECT_TRUE(PumpUntil([this] { return !Child("pnlPrinter")->isEnabled(); })) << "locked while the update runs";
  ASSERT_TRUE(PumpUntil([this] { return !group->Flow().Busy(); }));
  // The flow being idle only covers the program's side, so the simulator is asked separately
  // whether the file arrived whole before its bytes are compared.
  ASSERT_TRUE(simulator.Printer().Transfers().WaitForComplete("update_firmware", 10000));
  EXPECT_EQ(simulator.Printer().Transfers().Last("update_firmware")->data, file);
  EXPECT_EQ(group->btnDownload->text(), "<msgDFU>");
  EXPECT_TRUE(Child("pnlPrinter")->isEnabled());
  EXPECT_TRUE(group->proDFU->isHidden());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "<msgUS>\r\n<msgARP>");
  printer::PrtLibDestroy();
}

}  // namespace
