// The OTA firmware frame on a window of its own, against the simulated printer
// over loopback: both modes, the stop, the window's lock and its release, the
// factory-only button and the model that has no OTA update.
#include <QTimer>
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "SimServer.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "downloads/ui/FirmwareGroup.h"
#include "downloads/ui/OtaFirmwareFrame.h"
#include "downloads/ui/UiLock.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"

namespace {

using namespace downloads;

// Drives the OTA frame by clicking its buttons and judges each run by the widgets and by what the
// simulated printer received. SetUp loads a catalog that lists one OTA model and points the
// session at the listening simulator. A test then sets faults and pack length, builds the window,
// chooses a file and clicks. Runs go on in real time, so PumpUntil serves events until the frame
// has stopped running or the time limit passes.
constexpr char kOtaCatalog[] =
    "[Features]\n"
    "GetFtnList_DownloadDFU_Ota=,OtaModel-O1,\n";

class OtaFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("OtaCatalog.ini"), kOtaCatalog));
    Select("OtaModel-O1");
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = false;
    // Listening comes first, because the descriptor below is taken from the running simulator.
    ASSERT_TRUE(simulator.StartTcp());
    printer::CurrentSession().SetPortDescriptor(simulator.NetDescriptor());
    printer::CurrentSession().SetProtocolMode(2);
    ASSERT_EQ(printer::PrtLibCreate(), 0);
  }

  void TearDown() override {
    // Frees the group and the frame too, as its Qt descendants. It goes before the port is closed
    // and before link is destroyed, since the frame holds a pointer to link. A null window, when
    // none was built, is harmless to delete.
    delete window;
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    catalog::LoadModelCatalog(QString());
  }

  static void Select(const char* model) {
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QString::fromLatin1(model));
  }

  // The containers the frame's lock names, the firmware group and the frame over it.
  void BuildWindow(bool factory = false) {
    if (factory) core::Switches().arguments = {QStringLiteral("-Factory")};
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    // Plain buttons take the place of the real containers, as only their object names matter.
    // Locked() and Unlocked() use findChild results without a null check, so each name in
    // kFirmwareLockNames needs a widget in this window.
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter", "btnSwtToTstPgm", "grpDownloadEnvVar",
                             "grpDownScreenFile", "grpCheckPrtFwVer"}) {
      auto* widget = new QPushButton(window);
      widget->setObjectName(QString::fromLatin1(name));
      layout->addWidget(widget);
    }
    auto* host = new QGroupBox(window);
    host->setObjectName(QStringLiteral("grpDownDFU"));
    auto* hostLayout = new QVBoxLayout(host);
    group = new FirmwareGroup(host, kTestTexts);
    frame = new OtaFirmwareFrame(host, kTestTexts);
    hostLayout->addWidget(group);
    hostLayout->addWidget(frame);
    layout->addWidget(host);
    frame->SetPort(&link);
    // Shortened because these tests wait in real time; OtaTransferTest can afford 1000 to 6000 ms
    // on virtual time.
    frame->SetHandoverDelayMs(300);
    window->show();
    frame->ApplyModel();
  }

  // Not the opposite of Unlocked(): with only some of the widgets disabled both return false, so a
  // partial lock or release fails either check.
  bool Locked() const {
    for (const QString& name : kFirmwareLockNames)
      if (window->findChild<QWidget*>(name)->isEnabled()) return false;
    return true;
  }
  bool Unlocked() const {
    for (const QString& name : kFirmwareLockNames)
      if (!window->findChild<QWidget*>(name)->isEnabled()) return false;
    // A wait cursor left behind counts as still locked, even with every widget enabled.
    return window->cursor().shape() == Qt::ArrowCursor;
  }

  QString ChooseFile(const QByteArray& bytes) {
    const QString path = testenv::TestEnv::WriteFile(env.Root() + "ota_fw.bin", bytes);
    // The answer has to be queued before the click, which asks for the file. Each call rewrites
    // the same ota_fw.bin.
    dialogs.QueueFileAnswer({path});
    frame->btnSF->click();
    return path;
  }

  sim::TransferReceiver& Received() { return simulator.Printer().Transfers(); }

  // A run to a printer slow to answer, well under way.
  void StartASlowRun(bool factory = false) {
    sim::Faults slow;
    slow.lateReplyMs = 20;
    simulator.Printer().SetFaults(slow);
    // 2 MiB in chunks of 1024 bytes make 2048 chunks; at 20 ms an answer that is about 41 s, so
    // the run is still going when a test acts on it.
    Received().SetPackLength(1024);
    BuildWindow(factory);
    ChooseFile(PatternBytes(2 * 1024 * 1024));
    frame->btnDownload->click();
    // The bar counts accepted chunks, so this waits for the fourth. A failed ASSERT leaves only
    // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(PumpUntil([this] { return frame->proDFU->value() > 3; }, 30000));
  }

  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  sim::SimulatedPrinter simulator{sim::Personality{}};
  printer::PrinterDevice printer;
  // Built on printer, so it must be declared after it and is destroyed before it.
  DevicePortLink link{printer, false};
  QWidget* window = nullptr;
  FirmwareGroup* group = nullptr;
  OtaFirmwareFrame* frame = nullptr;
  const QString kSuccess = "<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>";
};

TEST_F(OtaFrameTest, StandsOverTheFirmwareGroupOnlyForTheOtaModels) {
  BuildWindow();
  EXPECT_FALSE(frame->isHidden());
  EXPECT_TRUE(group->isHidden());
  Select("PlainModel-P1");
  // The test applies the model again after selecting another, and the frame and the group then
  // change places.
  frame->ApplyModel();
  EXPECT_TRUE(frame->isHidden());
  EXPECT_FALSE(group->isHidden());
  // With a file chosen, the refusal below cannot be put down to a missing one. click() works on a
  // hidden button as long as it is enabled.
  ChooseFile(PatternBytes(100));
  frame->btnDownload->click();
  EXPECT_FALSE(frame->Running()) << "no OTA update for this model";
  EXPECT_TRUE(Unlocked());
}

struct ModeCase {
  const char* name;
  bool factory;
  int handOverRefuseMs;  // 0: the printer needs no hand-over
  // Connections the simulator logs in the whole run: two when the hand-over makes the sender
  // reopen the port, one otherwise.
  int connections;
};

class OtaFrameModes : public OtaFrameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(OtaFrameModes, UpdatesLocksAndUnlocks) {
  const ModeCase& c = GetParam();
  sim::TransferFaults faults;
  faults.handOverRefuseMs = c.handOverRefuseMs;
  Received().SetFaults(faults);
  Received().SetPackLength(8192);
  BuildWindow(c.factory);
  EXPECT_EQ(!frame->btnDown->isHidden(), c.factory) << "the download button is the factory's";
  // At a pack length of 8192 this is 13 chunks: twelve full ones (98,304 bytes) and a last one of
  // 1,696.
  const QByteArray file = PatternBytes(100000);
  ChooseFile(file);
  (c.factory ? frame->btnDown : frame->btnDownload)->click();
  // No events are pumped between the click and these checks, so the lock and the new button text
  // must be in place when the click returns.
  EXPECT_EQ(frame->btnDownload->text(), "<msgCC>");
  EXPECT_FALSE(frame->btnDown->isEnabled());
  EXPECT_TRUE(Locked());
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 30000));
  EXPECT_EQ(frame->lblProgressInfo->text(), kSuccess);
  EXPECT_EQ(frame->btnDownload->text(), "<msgDFU>");
  EXPECT_TRUE(frame->proDFU->isHidden()) << "success hides the bar";
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(frame->btnDown->isEnabled()) << "until the next file choice";
  ASSERT_TRUE(Received().Last("ota").has_value());
  EXPECT_EQ(Received().Last("ota")->data, file);
  int connections = 0;
  for (const sim::SimEvent& e : simulator.Log().Events()) connections += e.type == sim::SimEvent::Type::Connected;
  EXPECT_EQ(connections, c.connections);
}

INSTANTIATE_TEST_SUITE_P(Modes, OtaFrameModes,
                         ::testing::Values(ModeCase{"HandOverFromTheUpdateButton", false, 400, 2},
                                           ModeCase{"AtOnceFromTheFactoryButton", true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtaFrameTest, AStopEndsWithTheStopTextAndUnlocks) {
  ASSERT_NO_FATAL_FAILURE(StartASlowRun());
  // The same button starts and stops. The stop is finished when click() returns, so the checks
  // below need no pumping.
  frame->btnDownload->click();
  EXPECT_FALSE(frame->Running()) << "the click stopped the run and started none";
  EXPECT_EQ(frame->lblProgressInfo->text(), "stop:<Lang_All_00210080_11>.<msgRP>");
  EXPECT_EQ(frame->btnDownload->text(), "<msgDFU>");
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(Received().Last("ota")->complete);
}

// The stop waits for the worker while serving events: a second click (a
// double click) that comes in that wait neither stops again nor starts a run.
TEST_F(OtaFrameTest, AClickWhileTheStopWaitsIsIgnored) {
  ASSERT_NO_FATAL_FAILURE(StartASlowRun());
  bool clickedInTheWait = false;
  // The timer cannot fire until events are served, and the next place that does so is the wait
  // inside the click below. The second click therefore lands in the middle of the stop.
  QTimer::singleShot(0, frame, [&] {
    clickedInTheWait = frame->Running();
    frame->btnDownload->click();
  });
  frame->btnDownload->click();
  // Proves that the timer fired while the run was still stopping; otherwise the test would pass
  // without trying the case.
  ASSERT_TRUE(clickedInTheWait);
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 30000));
  // The condition is never true, so this just serves events for 100 ms, giving a wrongly started
  // run time to show.
  PumpUntil([] { return false; }, 100);
  EXPECT_FALSE(frame->Running());
  EXPECT_EQ(frame->btnDownload->text(), "<msgDFU>");
  EXPECT_TRUE(Unlocked());
  EXPECT_EQ(Received().Files().size(), 1) << "no second run";
}

// A file chosen while a run is under way is for the next run: the run's bar and
// label stay in view and the factory's download button stays disabled, so a
// click on it cannot stop the update half-way.
TEST_F(OtaFrameTest, AFileChosenDuringARunLeavesTheRunsControlsAlone) {
  ASSERT_NO_FATAL_FAILURE(StartASlowRun(true));
  // A name other than ota_fw.bin, so the file being sent is not overwritten during the run.
  dialogs.QueueFileAnswer({testenv::TestEnv::WriteFile(env.Root() + "next_fw.bin", PatternBytes(100))});
  frame->btnSF->click();
  EXPECT_TRUE(frame->Running());
  EXPECT_FALSE(frame->btnDown->isEnabled());
  EXPECT_FALSE(frame->proDFU->isHidden());
  EXPECT_FALSE(frame->lblProgressInfo->isHidden());
  // The update button still stops the run, which also ends it before TearDown deletes the window.
  frame->btnDownload->click();
  EXPECT_FALSE(frame->Running());
  EXPECT_TRUE(Unlocked());
}

TEST_F(OtaFrameTest, ASecondRunFollowsAFinishedOne) {
  Received().SetPackLength(4096);
  BuildWindow();
  ChooseFile(PatternBytes(5000));
  // The file is chosen once for both runs: btnDownload can start again without a new choice,
  // unlike the factory's btnDown. Each run sends 5000 bytes as chunks of 4096 and 904.
  for (int run = 0; run < 2; ++run) {
    frame->btnDownload->click();
    ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 30000)) << run;
    EXPECT_EQ(frame->lblProgressInfo->text(), kSuccess) << run;
  }
  EXPECT_EQ(Received().Files().size(), 2);
}

TEST_F(OtaFrameTest, AMissingFileIsNamedAndTheWindowUnlocked) {
  BuildWindow();
  // The path is typed in directly because ChooseFile() would create the file.
  frame->txtFileName->setText(env.Root() + "gone.bin");
  frame->btnDownload->click();
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 30000));
  EXPECT_EQ(frame->lblProgressInfo->text(), "<_Err_FileNotExist>");
  EXPECT_FALSE(frame->lblProgressInfo->isHidden());
  EXPECT_TRUE(Unlocked());
}

}  // namespace
