// The firmware page's widgets: the lock list and the fixed firmware lock on a
// window found by object name, the file chooser, the developer-only repeat
// button, and one update clicked through to the simulated printer.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolBar>

#include "SimServer.h"
#include "core/Startup.h"
#include "core/mdlGlobalVar.h"
#include "downloads/ui/FirmwarePage.h"
#include "downloads/ui/UiLock.h"
#include "printer_io/PrinterCMD.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"

namespace {

using namespace downloads;

// Checks the firmware page inside a bare window, with debug mode, the port and the protocol mode
// set through global variables. SetUp selects a model from a test catalogue and switches debug
// mode off; TearDown undoes the setup, because the globals outlive a single test. Debug settings
// are changed before BuildWindow, which creates the page, and Child and page can be used only
// after it. The lock list is tested once by itself and once through the page, and the last test
// sends a file to a simulated printer.
class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadModelCatalog(env.WriteProgramFile(QStringLiteral("DownloadCatalog.ini"), kDownloadCatalog));
    SetFtnCurPrinterName(QStringLiteral("PlainModel-P1"));
    DebugModeDecided = true;
    DebugModeChoice = false;
  }
  void TearDown() override {
    // Runs after each test, including those that never called StartGlobalVar.
    FreeGlobalVar();
    LoadModelCatalog(QString());
    SetFtnCurPrinterName(QString());
    DebugModeDecided = false;
  }

  // Option.ini is written before CreateGlobalVar, so it is in place when the global settings are
  // built.
  void StartGlobalVar(bool debug) {
    env.WriteProgramFile(QStringLiteral("Option.ini"), "[Option]\nToolType=Norvo\nOemCo=Norvo_Norvo\n");
    CreateGlobalVar(true, debug);
  }

  // A main window with the printer containers the fixed lock names, one
  // control it must leave alone, and the firmware page.
  void BuildWindow() {
    // A lock name that is not created here has to come from the page itself, or the fixed lock
    // test stops at its null check.
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter", "btnSwtToTstPgm", "btnOther"}) {
      auto* widget = new QPushButton(&window);
      widget->setObjectName(QString::fromLatin1(name));
    }
    // The window is the page's parent and deletes it with the other children.
    page = new TFirmwarePage(&window, kTestTexts);
  }

  QWidget* Child(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }

  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  QWidget window;
  TFirmwarePage* page = nullptr;
};

TEST_F(PageTest, LockListGivesEachControlItsOwnStateBack) {
  QWidget enabled;
  QWidget disabled;
  disabled.setEnabled(false);
  QPushButton unlock;
  unlock.hide();
  // The list is given its unlock button directly, so no page is needed. It is declared after the
  // widgets and therefore destroyed before those it points to.
  TUiLockList list(&unlock);
  list.AddUiLockEntry(&enabled, enabled.isEnabled());
  list.AddUiLockEntry(&disabled, disabled.isEnabled());
  list.DisableUiLockControls();
  EXPECT_FALSE(enabled.isEnabled());
  EXPECT_FALSE(disabled.isEnabled());
  EXPECT_TRUE(unlock.isHidden()) << "outside debug mode the unlock button stays hidden";
  list.RestoreUiLockControls();
  EXPECT_TRUE(enabled.isEnabled());
  EXPECT_FALSE(disabled.isEnabled());
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(PageTest, UnlockButtonShowsWhileTheListLockHoldsInDebugMode) {
  StartGlobalVar(true);
  ASSERT_TRUE(GlobalVar->DebugMode);
  BuildWindow();
  // This control is outside the window, which shows that the list works on the pointers it is
  // given and not on object names.
  QWidget control;
  TUiLockList& list = page->UiLockList();
  list.AddUiLockEntry(&control, true);
  list.DisableUiLockControls();
  EXPECT_FALSE(page->btnUnlockIFace->isHidden());
  // The click restores the control and empties the list, so the restore below has no entry left.
  page->btnUnlockIFace->click();
  EXPECT_TRUE(control.isEnabled());
  EXPECT_TRUE(page->btnUnlockIFace->isHidden());
  list.RestoreUiLockControls();
  EXPECT_TRUE(page->btnUnlockIFace->isHidden()) << "an empty restore only hides the button";
}

TEST_F(PageTest, FixedLockDisablesExactlyTheSixContainers) {
  BuildWindow();
  page->LockForDfuDownload();
  for (const QString& name : kFirmwareLockNames) {
    QWidget* control = window.findChild<QWidget*>(name);
    // Without this stop, a missing container would be dereferenced on the next line.
    ASSERT_NE(control, nullptr) << name.toStdString();
    EXPECT_FALSE(control->isEnabled()) << name.toStdString();
  }
  EXPECT_TRUE(Child("btnOther")->isEnabled());
  EXPECT_TRUE(page->grpDownDFU->isEnabled());
  EXPECT_TRUE(page->btnDownload->isEnabled()) << "the update button is the stop button";
  EXPECT_EQ(page->btnDownload->text(), "<msgCC>");
  EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
  page->UnlockAfterDfuDownload();
  for (const QString& name : kFirmwareLockNames) EXPECT_TRUE(window.findChild<QWidget*>(name)->isEnabled());
  EXPECT_EQ(page->btnDownload->text(), "<msgDFU>");
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PageTest, ChosenFileIsShownAndNamesTheDownload) {
  BuildWindow();
  // Shown first, so that the hidden state checked below can only come from choosing a file.
  page->proDFU->show();
  // The answer is queued before the handler runs, because the chooser takes it while btnSFClick is
  // still executing.
  dialogs.QueueFileAnswer({env.Root() + "fw_V3.bin"});
  page->btnSFClick();
  EXPECT_EQ(page->txtFileName->text(), env.Root() + "fw_V3.bin");
  EXPECT_EQ(DownloadVars.DownloadFileName, "fw_V3.bin");
  EXPECT_TRUE(page->proDFU->isHidden());
  EXPECT_TRUE(page->lblProgressInfo->isHidden());
  const auto* request = std::get_if<platform::FileRequest>(&dialogs.Requests().back());
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->filter.contains("*.bin"));
  EXPECT_TRUE(request->filter.contains("*.ext4"));
}

// The debug field is the switch and also the result expected from StartAutoTest; visible is what
// the button should show.
struct DebugCase {
  bool debug;
  bool visible;
};

class RepeatButton : public PageTest, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(RepeatButton, IsOfferedOnlyInDebugMode) {
  // Set before the page exists, overriding the false from SetUp.
  DebugModeChoice = GetParam().debug;
  BuildWindow();
  EXPECT_EQ(!page->Button49->isHidden(), GetParam().visible);
  EXPECT_EQ(page->Flow().StartAutoTest(), GetParam().debug);
}

INSTANTIATE_TEST_SUITE_P(Modes, RepeatButton, ::testing::Values(DebugCase{false, false}, DebugCase{true, true}));

TEST_F(PageTest, UpdateClickedThroughToTheSimulatedPrinter) {
  sim::SimulatedPrinter simulator{sim::Personality{}};
  ASSERT_TRUE(simulator.StartTcp());
  // The port and the protocol mode are set before PrtLibCreate and before the click that uses
  // them.
  CurrentPortString = simulator.NetDescriptor();
  ParamProtocolMode = 2;
  ASSERT_EQ(PrtLibCreate(), 0);
  BuildWindow();
  const QByteArray file = PatternBytes(300000);
  page->txtFileName->setText(testenv::TestEnv::WriteFile(env.Root() + "page_fw.bin", file));
  page->btnDownload->click();
  // Seeing a container disabled proves that the lock was really taken; the checks after the
  // transfer would also pass if it never had been.
  EXPECT_TRUE(PumpUntil([this] { return !Child("pnlPrinter")->isEnabled(); })) << "locked while the update runs";
  ASSERT_TRUE(PumpUntil([this] { return !page->Flow().Busy(); }));
  // Waits for the simulator's own view of the transfer, since an idle flow does not by itself
  // prove that the last bytes were received.
  ASSERT_TRUE(simulator.Printer().Transfers().WaitForComplete("update_firmware", 3000));
  EXPECT_EQ(simulator.Printer().Transfers().Last("update_firmware")->data, file);
  EXPECT_EQ(page->btnDownload->text(), "<msgDFU>");
  EXPECT_TRUE(Child("pnlPrinter")->isEnabled());
  EXPECT_TRUE(page->proDFU->isHidden());
  // Exactly one box is allowed, and it joins two texts with a line break.
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "<msgUS>\r\n<msgARP>");
  PrtLibDestroy();
}

}  // namespace
