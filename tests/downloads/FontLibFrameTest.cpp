// The font-library frame on a window of its own: type 1 against the simulated
// printer over loopback, type 2 through the stand-in companion library, whose
// messages the relay hands to the frame; the lock list, the stop and the
// information box after the end.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLibrary>
#include <QThread>
#include <QVBoxLayout>

#include "SimServer.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CommandsLibrary.h"
#include "core/StartSwitches.h"
#include "downloads/ui/FontLibFrame.h"
#include "program/CompanionCalls.h"
#include "program/MessageQueue.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "support/DialogTexts.h"

namespace {

using namespace downloads;

constexpr char kLibraryCatalog[] =
    "[Features]\n"
    "GetFtnList_DownloadFontLib_0=,Lib-T1,Lib-T2,\n"
    "GetFtnList_DownloadFontLib_0_Type1=,Lib-T1,\n"
    "GetFtnList_DownloadFontLib_0_Type2=,Lib-T2,\n";

class FontLibFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("LibraryCatalog.ini"), kLibraryCatalog));
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = false;
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter"}) {
      auto* widget = new QWidget(window);
      widget->setObjectName(QString::fromLatin1(name));
      layout->addWidget(widget);
    }
    frame = new FontLibFrame(window, kTestTexts);
    layout->addWidget(frame);
    window->show();
  }

  void TearDown() override {
    delete window;
    core::Context().Get<core::CommandsLibrary>().Unload();
    catalog::LoadModelCatalog(QString());
  }

  static void Select(const char* model) {
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QString::fromLatin1(model));
  }

  // The stand-in library bound, its callbacks registered and its script chosen.
  static void BindLibrary(int script) {
    QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
    ASSERT_TRUE(library.load());
    reinterpret_cast<void (*)()>(library.resolve("Fake_Reset"))();
    reinterpret_cast<void (*)(int)>(library.resolve("Fake_SetFontLibScript"))(script);
    ASSERT_TRUE(core::Context().Get<core::CommandsLibrary>().Bind(QStringLiteral(FAKE_CMDS_FULL)));
    core::Context().EmplaceIfMissing<program::MessageQueue>();  // the library's message sink
    program::RegisterIoCallbacks(core::Context().Get<core::CommandsLibrary>());
  }
  // A type-2 run under way on a library that reports nothing by itself: the
  // run lasts until stopped or until the test posts the library's messages.
  void StartQuietTypeTwoRun() {
    Select("Lib-T2");
    BindLibrary(0);
    frame->txtFileName->setText("/fonts/lib.bin");
    frame->btnDownload->click();
  }
  static QString CallLog() {
    QLibrary library(QStringLiteral(FAKE_CMDS_FULL));
    return library.load() ? QString::fromLatin1(reinterpret_cast<const char* (*)()>(library.resolve("Fake_CallLog"))())
                          : QString();
  }

  bool Locked() const {
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter"})
      if (window->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) return false;
    return !frame->txtFileName->isEnabled() && !frame->btnSF->isEnabled();
  }
  bool Unlocked() const {
    for (const char* name : {"tlbUtility", "pnlUtility", "pnlPrinter"})
      if (!window->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) return false;
    return frame->txtFileName->isEnabled() && frame->btnSF->isEnabled();
  }

  QStringList Boxes() const { return testenv::MessageTexts(dialogs); }

  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  QWidget* window = nullptr;
  FontLibFrame* frame = nullptr;
  const QString kSuccess = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_Success><Lang_Word_Exclamation>";
  const QString kFailure = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_fail><Lang_Word_Exclamation>"
                           "<Lang_Word_Space><msgRP>";
};

TEST_F(FontLibFrameTest, TypeOneSendsTheLibraryToThePrinterAndUnlocks) {
  Select("Lib-T1");
  frame->ApplyModel();
  EXPECT_FALSE(frame->isHidden());
  sim::SimulatedPrinter simulator{sim::Personality{}};
  ASSERT_TRUE(simulator.StartTcp());
  printer::CurrentSession().SetPortDescriptor(simulator.NetDescriptor());
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  printer::PrinterDevice printer;
  DevicePortLink link{printer, false};
  frame->SetPort(&link);
  const QByteArray file = PatternBytes(5 * 4096 + 7);
  // Chosen as a user does, with "...", which hides the label until a run.
  dialogs.QueueFileAnswer({testenv::TestEnv::WriteFile(env.Root() + "lib.bin", file)});
  frame->btnSF->click();
  EXPECT_TRUE(frame->lblProgressInfo->isHidden());
  frame->btnDownload->click();
  EXPECT_EQ(frame->btnDownload->text(), "<msgCC>");
  EXPECT_TRUE(Locked());
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 30000));
  EXPECT_EQ(frame->lblProgressInfo->text(), kSuccess + "<Lang_Word_Space><msgRP>");
  EXPECT_FALSE(frame->lblProgressInfo->isHidden()) << "the result must be seen";
  EXPECT_EQ(frame->btnDownload->text(), "<msgDL>");
  EXPECT_TRUE(Unlocked());
  EXPECT_TRUE(frame->proA->isHidden()) << "success hides the bar";
  EXPECT_EQ(frame->proA->value(), 5);
  ASSERT_TRUE(simulator.Printer().Transfers().Last("block").has_value());
  EXPECT_EQ(simulator.Printer().Transfers().Last("block")->data, file);
  EXPECT_TRUE(frame->ProgressWindow()->mmoA->toPlainText().contains("<Lang_PrtIsAllowDFontLib>"));
  EXPECT_TRUE(frame->ProgressWindow()->isHidden()) << "shown only in debug mode";
  printer::PrtLibDestroy();
}

// A printer that answers the start twice with something else than "OK" still
// gets the library, and the frame reports what the packets brought.
TEST_F(FontLibFrameTest, TypeOneSendsTheLibraryAfterTwoOtherAnswers) {
  Select("Lib-T1");
  frame->ApplyModel();
  sim::SimulatedPrinter simulator{sim::Personality{}};
  sim::TransferFaults faults;
  faults.fontLibraryOddAnswers = 2;
  simulator.Printer().Transfers().SetFaults(faults);
  ASSERT_TRUE(simulator.StartTcp());
  printer::CurrentSession().SetPortDescriptor(simulator.NetDescriptor());
  ASSERT_EQ(printer::PrtLibCreate(), 0);
  printer::PrinterDevice printer;
  DevicePortLink link{printer, false};
  frame->SetPort(&link);
  const QByteArray file = PatternBytes(4096 + 7);
  frame->txtFileName->setText(testenv::TestEnv::WriteFile(env.Root() + "lib.bin", file));
  frame->btnDownload->click();
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 30000));
  EXPECT_EQ(frame->lblProgressInfo->text(), kSuccess + "<Lang_Word_Space><msgRP>");
  ASSERT_TRUE(simulator.Printer().Transfers().Last("block").has_value());
  EXPECT_EQ(simulator.Printer().Transfers().Last("block")->data, file);
  EXPECT_EQ(frame->ProgressWindow()->mmoA->toPlainText().count("<Lang_PrtIsNotAllowDFontLib>"), 2);
  printer::PrtLibDestroy();
}

TEST_F(FontLibFrameTest, TypeTwoRelaysTheLibrarysMessages) {
  Select("Lib-T2");
  BindLibrary(1);
  frame->txtFileName->setText("  /fonts/lib.bin ");
  frame->btnDownload->click();
  ASSERT_TRUE(PumpUntil([this] { return !Boxes().isEmpty(); }, 10000));
  EXPECT_EQ(Boxes(), QStringList{kSuccess + "(12s)"});
  EXPECT_EQ(frame->btnDownload->text(), "<msgDL>");
  EXPECT_FALSE(frame->Running());
  EXPECT_TRUE(Unlocked());
  EXPECT_TRUE(frame->lblProgressInfo->text().isEmpty()) << "the timer tick clears the label";
  EXPECT_TRUE(frame->proA->isHidden());
  EXPECT_EQ(frame->proA->maximum(), 20);
  EXPECT_TRUE(CallLog().contains("Cmds_PrtDown_FontLib_font_download(/fonts/lib.bin)"));
}

TEST_F(FontLibFrameTest, TypeTwoFailureLeavesItsTextAndNoBox) {
  Select("Lib-T2");
  BindLibrary(2);
  frame->btnDownload->click();
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 10000));
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(frame->lblProgressInfo->text(), kFailure);
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_TRUE(Unlocked());
}

TEST_F(FontLibFrameTest, AMessageThatCannotBeReadDoesNotEndTheRelay) {
  Select("Lib-T2");
  BindLibrary(3);
  frame->btnDownload->click();
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 10000)) << "the later messages still arrived";
  EXPECT_EQ(frame->proA->value(), 5);
}

TEST_F(FontLibFrameTest, TheStopClickStopsTheLibrarysDownloadAndStartsNothing) {
  StartQuietTypeTwoRun();
  EXPECT_TRUE(frame->Running());
  EXPECT_TRUE(Locked());
  frame->btnDownload->click();
  EXPECT_FALSE(frame->Running());
  EXPECT_EQ(frame->btnDownload->text(), "<msgDL>");
  EXPECT_TRUE(Unlocked());
  EXPECT_TRUE(CallLog().contains("Cmds_PrtDown_FontLib_font_download__Stop(job-/fonts/lib.bin)"));
  EXPECT_EQ(CallLog().count("Cmds_PrtDown_FontLib_font_download("), 1) << "the stop started no second download";
}

// What the library posts after a stop belongs to the stopped run: the next run
// does not take it for its own end.
TEST_F(FontLibFrameTest, ANewRunIsNotEndedByWhatTheStoppedOnePosted) {
  StartQuietTypeTwoRun();
  frame->btnDownload->click();
  auto& queue = core::Context().Get<program::MessageQueue>();
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "DownResState:0", {}, {}, {}, {}, {}));
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "ThdFinished:1", {}, {}, {}, {}, {}));
  frame->btnDownload->click();
  PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(frame->Running());
  EXPECT_EQ(frame->btnDownload->text(), "<msgCC>");
  EXPECT_TRUE(Locked());
  frame->btnDownload->click();
}

// The library's run holds the transfer slot as a worker does: another download
// (the inner font on the same page) finds it taken before it opens anything.
TEST_F(FontLibFrameTest, TheLibrarysRunHoldsTheTransferSlotUntilItEnds) {
  StartQuietTypeTwoRun();
  TransferState& transfer = core::Context().Get<TransferState>();
  EXPECT_FALSE(TransferSlot(transfer, QStringLiteral("innerfont")).Held());
  frame->btnDownload->click();
  EXPECT_TRUE(TransferSlot(transfer, QStringLiteral("innerfont")).Held());
}

// The window's close releases the frame; an end the relay hands over while it
// is being stopped must not bring up a box after the window has gone.
TEST_F(FontLibFrameTest, AnEndReportedWhileTheFrameIsReleasedShowsNoBox) {
  StartQuietTypeTwoRun();
  auto& queue = core::Context().Get<program::MessageQueue>();
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "DownResState_2:1", "Res_DownSeconds:3", {}, {}, {}, {}));
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "ThdFinished:1", {}, {}, {}, {}, {}));
  // Once the relay has taken them it waits for this thread, which serves no events until the release.
  QElapsedTimer taken;
  taken.start();
  for (bool empty = false; !empty && taken.elapsed() < 5000; QThread::msleep(1)) {
    ASSERT_TRUE(queue.LockMsgQueue());
    empty = queue.MsgQueue.isEmpty();
    queue.UnlockMsgQueue();
  }
  frame->Release();
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(FontLibFrameTest, TypeTwoHandsTheLibraryNoEmptyFile) {
  Select("Lib-T2");
  BindLibrary(1);
  frame->txtFileName->setText(testenv::TestEnv::WriteFile(env.Root() + "empty.bin", QByteArray()));
  frame->btnDownload->click();
  EXPECT_EQ(Boxes(), QStringList{"<msgFileEmpty>"});
  EXPECT_FALSE(frame->Running());
  EXPECT_EQ(frame->btnDownload->text(), "<msgDL>");
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(CallLog().contains("Cmds_PrtDown_FontLib_font_download(")) << "the library was not started";
}

TEST_F(FontLibFrameTest, WithoutTheLibraryTypeTwoSaysSoAtOnce) {
  Select("Lib-T2");
  frame->btnDownload->click();
  EXPECT_EQ(Boxes(), QStringList{"<msgFontLibMethodUnavailable>"});
  EXPECT_FALSE(frame->Running());
  EXPECT_EQ(frame->btnDownload->text(), "<msgDL>");
  EXPECT_TRUE(Unlocked());
}

TEST_F(FontLibFrameTest, AStaleLockIsGivenBackBeforeTheNextRun) {
  Select("Lib-T2");
  BindLibrary(0);
  QWidget* printerPanel = window->findChild<QWidget*>(QStringLiteral("pnlPrinter"));
  frame->btnDownload->click();
  ASSERT_FALSE(printerPanel->isEnabled());
  // The library ended without telling: the caption is back but the lock remains.
  frame->btnDownload->setText("<msgDL>");
  frame->btnDownload->click();
  frame->btnDownload->click();
  EXPECT_TRUE(printerPanel->isEnabled()) << "no control stays disabled";
  EXPECT_TRUE(Unlocked());
}

TEST_F(FontLibFrameTest, TheMemoStartsANewLineAfterALongOne) {
  FontLibProgressWindow& memo = *frame->ProgressWindow();
  memo.AddLine(QString(101, u'x'));
  memo.Append("A");
  memo.AddLine(QString(100, u'y'));
  memo.Append("B");
  EXPECT_EQ(memo.mmoA->toPlainText(), QString(101, u'x') + "\nA\n" + QString(100, u'y') + "B");
}

TEST_F(FontLibFrameTest, ShownOnlyForModelsWithAFontLibrary) {
  Select("Other-O1");
  frame->ApplyModel();
  EXPECT_TRUE(frame->isHidden());
  frame->btnDownload->click();
  EXPECT_FALSE(frame->Running());
}

// A run stopped after the library had told its success but before it ended
// leaves nothing behind: the next run's failure is not shown as that success.
TEST_F(FontLibFrameTest, ASuccessToldToAStoppedRunIsNotShownAtTheNextRunsEnd) {
  StartQuietTypeTwoRun();
  auto& queue = core::Context().Get<program::MessageQueue>();
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "DownResState_2:1", "Res_DownSeconds:3", {}, {}, {}, {}));
  ASSERT_TRUE(PumpUntil([this] { return frame->lblProgressInfo->text() == kSuccess + "(3s)"; }, 10000));
  frame->btnDownload->click();
  ASSERT_FALSE(frame->Running());
  frame->btnDownload->click();
  ASSERT_TRUE(frame->Running());
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "DownResState:0", {}, {}, {}, {}, {}));
  ASSERT_TRUE(queue.PostMsg(1, 4, 0, 0, {}, "ThdFinished:1", {}, {}, {}, {}, {}));
  ASSERT_TRUE(PumpUntil([this] { return !frame->Running(); }, 10000));
  PumpUntil([] { return false; }, 50);
  EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join('|').toStdString();
  EXPECT_EQ(frame->lblProgressInfo->text(), kFailure);
}

}  // namespace
