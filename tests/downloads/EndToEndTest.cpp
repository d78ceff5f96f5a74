// Firmware and files of several MiB to the simulated printer over loopback
// TCP (and a pseudo-terminal for the 1 KiB block protocol), on real time:
// each method arrives byte-identical, progress reaches its end, the port is
// closed, a stop ends cleanly, and each fault switch ends in its failure or
// retry path. Stray bytes in the program's silences and duplicated answers
// are played on virtual time (TalkativePrinterTest), where a silence is one the
// transfer keeps, not one a busy machine makes.
#include <QTimer>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QtEndian>
#include <functional>
#include <memory>
#include <thread>

#include "SimServer.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/BlockSender.h"
#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/TransferThreads.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "TalkativeFaults.h"
#include "WorkerRecorder.h"
#include "support/DialogTexts.h"

namespace {

using namespace downloads;
using namespace catalog;
using sim::TransferFaults;

using namespace testenv::talkative;

// 3 MiB plus 777 bytes is 3146505, a size that no block or chunk size used here divides. In pieces
// of 65536 it makes 48 full ones and a last one of 777 bytes, 49 in all, so the large transfers
// also cover a short tail.
constexpr qsizetype kFirmwareSize = 3 * 1024 * 1024 + 777;

// Common ground of the transfer tests: a simulated printer, scripted dialogs and a port library
// that is created and destroyed around each test. SetUp starts no server. A test calls Start or
// StartWithFaults first, because these also give the session the descriptor that the transfer
// opens.
class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadModelCatalog(env.WriteProgramFile(QStringLiteral("DownloadCatalog.ini"), kDownloadCatalog));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("PlainModel-P1"));
    // Mode 2 is the default of the fixture, and the button tests rely on it for update_firmware.
    // Tests of the framed chunks switch to mode 1 after Start.
    printer::CurrentSession().SetProtocolMode(2);
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = false;
    core::Language().errOpenPort = QStringLiteral("<_Err_OpenPort>");
    // A fatal failure here makes googletest skip the test body, but TearDown still runs.
    ASSERT_EQ(printer::PrtLibCreate(), 0);
  }

  // Closes the port before destroying the library that holds it. This also ends a connection that
  // a failed test left open, so that it does not reach into the next test.
  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    LoadModelCatalog(QString());
  }

  // The descriptor is asked for after the server has started. The fatal assertion leaves just this
  // helper, not the test that called it, so after a failed start the test goes on without a new
  // descriptor.
  void Start(bool pty = false) {
    ASSERT_TRUE(pty ? simulator.StartPty() : simulator.StartTcp()) << simulator.Server().LastError().toStdString();
    printer::CurrentSession().SetPortDescriptor(pty ? simulator.PtyDescriptor(115200) : simulator.NetDescriptor());
  }

  // Gives a reference to the printer's own receiver, so faults set through it act on the running
  // simulator and its records can be read while a transfer is under way.
  sim::TransferReceiver& Received() { return simulator.Printer().Transfers(); }

  // The printer on loopback with the faults a case switches on.
  void StartWithFaults(const FaultSetter& set) {
    // The server is up before the faults are set, but nothing has connected yet: the tests open
    // the port later. The faults are therefore in place for the first byte of the transfer.
    Start();
    sim::Faults faults;
    TransferFaults transfer;
    set(faults, transfer);
    simulator.Printer().SetFaults(faults);
    Received().SetFaults(transfer);
  }

  // Every connection the printer saw has ended.
  bool AllClosed() {
    // Waits on the log instead of reading it once, because the printer notices the end of a
    // connection on its own side, perhaps a little after the host has closed it.
    return simulator.Log().WaitFor(
        [](const QList<sim::SimEvent>& events) {
          // A running balance: +1 for a connection, -1 for its end. The mode 2 handover gives +1
          // -1 +1 -1 = 0. A log without any connection also gives 0, so this alone does not prove
          // that the printer was reached.
          int open = 0;
          for (const sim::SimEvent& e : events) {
            if (e.type == sim::SimEvent::Type::Connected) ++open;
            if (e.type == sim::SimEvent::Type::Disconnected) --open;
          }
          return open == 0;
        },
        10000);
  }

  // Counts the connections made since the log began, ended ones included. The handover tests use
  // it to tell a reopened port from one that stayed open.
  int Connections() {
    int count = 0;
    for (const sim::SimEvent& e : simulator.Log().Events()) count += e.type == sim::SimEvent::Type::Connected;
    return count;
  }

  // The name is appended to the root as it stands, with no separator added in between. The result
  // is the path that the workers and the view receive.
  QString Firmware(const QString& name, const QByteArray& bytes) {
    return testenv::TestEnv::WriteFile(env.Root() + name, bytes);
  }

  // Tests compare the whole list, which checks the wording and also that no second box came up.
  QStringList BoxTexts() const { return testenv::MessageTexts(dialogs); }

  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  // Must stay below dialogs, to which it refers: members are built from top to bottom and
  // destroyed in the reverse order, so the scope ends before the scripted dialogs go.
  platform::ScopedDialogs scopedDialogs{dialogs};
  sim::SimulatedPrinter simulator{sim::Personality{}};
  printer::PrinterDevice printer;
};

// --- the block protocol, driven by a GUI timer ---

class BlockEndToEnd : public EndToEnd {
 protected:
  // The start command a host sends, answered "OK", then the blocks.
  BlockSender::Outcome Download(const QByteArray& file, int blockSize, std::function<void(StepTimer&)> during = {}) {
    // Both ends must agree on the block size. The printer is told it here and the sender gets the
    // same value through its options below.
    Received().SetDefaultBlockSize(blockSize);
    EXPECT_TRUE(printer::OpenCurrentPort());
    EXPECT_EQ(printer::SendDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin"), 0);
    // The start answer has to be taken off the line before the blocks go, or its two bytes would
    // be read as the beginning of the first acknowledgement.
    EXPECT_EQ(ReadStartAnswer(), QByteArray("OK"));
    // The sender takes the file from the shared TransferState, not as an argument, so the buffer
    // must be filled before Prepare.
    transferState.DownloadBuffer = file;
    BlockSenderOptions options;
    options.blockSize = blockSize;
    // Of the three callbacks just the progress one is filled in. It keeps the latest position,
    // which the tests read during and after the transfer.
    BlockSenderHost host{[this](int position, const QString&) { lastPosition = position; }, {}, {}};
    BlockSender sender(link, transferState, options, host, kTestTexts);
    sender.Prepare();
    StepTimer timer(core::Context().Get<StepPauseHook>());
    bool done = false;
    // The end callback sets a local flag and drops the exception pointer, so a failure shows in
    // the sender's result and not here. The flag is captured by reference, which holds because
    // this function pumps until the run has ended.
    timer.Start(sender.Run(), [&](std::exception_ptr) { done = true; });
    // Called once, on this thread, before the pumping below. A callback that wants to see progress
    // has to pump events itself.
    if (during) during(timer);
    // Two ways out: the steps ran to their end, or the callback stopped the timer, in which case
    // done stays false. Without the second condition a stopped transfer would wait out the whole
    // limit and fail.
    EXPECT_TRUE(PumpUntil([&] { return done || !timer.Running(); }, 60000));
    // The sender just holds its closing notice; showing it is left to the caller. A transfer
    // stopped midway has none, so no box appears.
    if (sender.EndNotice()) core::PresentNotice(*sender.EndNotice(), kTestTexts);
    return sender.Result();
  }

  // The harness waits for the start answer as long as the slowest fault needs;
  // the faults test the transfer's own readers, not this one.
  static QByteArray ReadStartAnswer() {
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    // The answer may come in pieces, so reading goes on until two bytes are there or ten seconds
    // have passed. A missing answer returns what came, and the comparison in Download then fails.
    while (answer.size() < 2 && waited.elapsed() < 10000) {
      std::uint8_t part[2] = {};
      int got = 0;
      // Asks for just the bytes still missing: after an early "O" the next call wants one byte. It
      // thus cannot swallow anything that follows the answer.
      printer::ReadExact(part, 2 - static_cast<int>(answer.size()), &got);
      answer.append(reinterpret_cast<const char*>(part), got);
    }
    return answer;
  }

  CurrentPortLink link{false};
  // The state belongs to the application context, not to this test. Download replaces its buffer,
  // and the tests read the block count and block size that the sender leaves in it.
  TransferState& transferState = core::Context().Get<TransferState>();
  int lastPosition = 0;
};

TEST_F(BlockEndToEnd, SeveralMegabytesInLargeBlocksArriveIntact) {
  Start();
  const QByteArray file = PatternBytes(kFirmwareSize);
  // With blocks of 65535 bytes, 48 full ones carry 3145680 bytes and the 49th the remaining 825.
  ASSERT_EQ(Download(file, 65535), BlockSender::Outcome::Succeeded);
  ASSERT_TRUE(Received().Last("block").has_value());
  EXPECT_EQ(Received().Last("block")->data, file);
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
  // Progress counts in steps of DownloadBlockKb and not in blocks, so the end value is the number
  // of blocks times that size.
  EXPECT_EQ(lastPosition, transferState.DownloadBlockCount * transferState.DownloadBlockKb);
  EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>"});
  EXPECT_TRUE(AllClosed());
}

TEST_F(BlockEndToEnd, KilobyteBlocksOverTheSerialLine) {
  Start(true);
  // 65541 bytes: 64 full blocks and one of 5 bytes, which gives the 65 packets expected below.
  const QByteArray file = PatternBytes(64 * 1024 + 5);
  ASSERT_EQ(Download(file, 1024), BlockSender::Outcome::Succeeded);
  EXPECT_EQ(Received().Last("block")->data, file);
  EXPECT_EQ(Received().Last("block")->packets, 65);
  EXPECT_TRUE(Received().Errors().isEmpty());
}

TEST_F(BlockEndToEnd, StopMidWaySendsNothingMore) {
  // Each answer a little late, so the stop comes while blocks remain.
  StartWithFaults([](sim::Faults& f, TransferFaults&) { f.lateReplyMs = 20; });
  const QByteArray file = PatternBytes(40 * 1024);
  const BlockSender::Outcome outcome = Download(file, 1024, [this](StepTimer& timer) {
    // Waits for real progress instead of a fixed time, so the stop comes after some blocks have
    // gone on a fast or a slow machine alike. A failed wait leaves this lambda without stopping
    // the transfer.
    ASSERT_TRUE(PumpUntil([this] { return lastPosition >= 3; }));
    // The timer is stopped before the port is closed, so no further step finds its port gone and
    // turns the stop into a failure with a box.
    timer.Stop();
    printer::CloseCurrentPortEth();
  });
  // The outcome stays at Running because the steps were cut off, not brought to an end. This is
  // what tells a stop from a failure.
  EXPECT_EQ(outcome, BlockSender::Outcome::Running);
  EXPECT_TRUE(AllClosed());
  const int kept = Received().Last("block")->packets;
  // The bounds are loose on purpose: how many blocks get through before the stop depends on the
  // machine. At least the three whose progress was seen must be there, and fewer than the 40 of
  // the file.
  EXPECT_GE(kept, 3);
  EXPECT_LT(kept, 40);
  EXPECT_FALSE(Received().Last("block")->complete);
  EXPECT_TRUE(dialogs.Messages().empty());
}

// A fault and the single box it must end in. The box also decides the expected outcome: the
// success text stands for Succeeded, any other for Failed.
struct BlockFaultCase {
  const char* name;
  FaultSetter set;
  const char* box;
};

class BlockFault : public BlockEndToEnd, public ::testing::WithParamInterface<BlockFaultCase> {};

TEST_P(BlockFault, EndsInItsPath) {
  StartWithFaults(GetParam().set);
  // Three blocks: 1024, 1024 and 952 bytes.
  const QByteArray file = PatternBytes(3000);
  const bool succeeds = QByteArray(GetParam().box) == "<_DownloadSuccess>";
  EXPECT_EQ(Download(file, 1024), succeeds ? BlockSender::Outcome::Succeeded : BlockSender::Outcome::Failed);
  EXPECT_EQ(BoxTexts(), QStringList{QString::fromLatin1(GetParam().box)});
  if (succeeds) {
    EXPECT_EQ(Received().Last("block")->data, file);
  }
  EXPECT_TRUE(AllClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, BlockFault,
    ::testing::Values(
        BlockFaultCase{"WrongAck", [](sim::Faults&, TransferFaults& t) { t.blockAck = TransferFaults::Ack::WrongEcho; },
                       "<FormDownloadFont_ErrIO>"},
        BlockFaultCase{"MissingAck", [](sim::Faults&, TransferFaults& t) { t.blockAck = TransferFaults::Ack::Missing; },
                       "<FormDownloadFont_ErrIO>"},
        BlockFaultCase{"ShortAck", [](sim::Faults&, TransferFaults& t) { t.blockAck = TransferFaults::Ack::Short; },
                       "<FormDownloadFont_ErrIO>"},
        BlockFaultCase{"FillerInAck",
                       [](sim::Faults&, TransferFaults& t) { t.blockAck = TransferFaults::Ack::NonZeroFiller; },
                       "<FormDownloadFont_ErrIO>"},
        BlockFaultCase{"WrongSumInAck",
                       [](sim::Faults&, TransferFaults& t) {
                         t.blockAck = TransferFaults::Ack::WrongSum;
                         t.faultyBlock = 1;
                       },
                       "<_Err_CheckSum>"},
        BlockFaultCase{"SplitAck",
                       [](sim::Faults& f, TransferFaults&) {
                         // Cuts an answer after five bytes and holds the rest back for 120 ms, so
                         // the reader has to join two arrivals into one acknowledgement. The gap
                         // is far below its 1.5 s of waiting.
                         f.splitAfterBytes = 5;
                         f.splitGapMs = 120;
                       },
                       "<_DownloadSuccess>"},
        BlockFaultCase{"SlowPrinter", [](sim::Faults& f, TransferFaults&) { f.lateReplyMs = 300; },
                       "<_DownloadSuccess>"},
        // Well past the acknowledgement reader's 1.5 s of waiting, so a loaded machine cannot blur the outcome.
        BlockFaultCase{"TooSlowPrinter", [](sim::Faults& f, TransferFaults&) { f.lateReplyMs = 2500; },
                       "<FormDownloadFont_ErrIO>"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the OTA worker thread ---

class OtaEndToEnd : public EndToEnd {
 protected:
  // Runs one OTA transfer from start to end on its own thread and returns the last text it
  // reported. Everything the worker reads is set before start, since its thread may use the fields
  // at once.
  QString RunWorker(const QByteArray& file, int mode, std::function<void(OtaDownloadThread&)> during = {}) {
    OtaDownloadThread worker(ContextEnv());
    worker.FileName = Firmware("ota.bin", file);
    worker.Mode = mode;
    worker.Events = recorder.Events();
    worker.HandoverDelayMs = 300;
    worker.Port = &link;
    worker.start();
    if (during) during(worker);
    // Pumping, not just waiting, keeps this thread serving events while the worker runs, as the
    // program's GUI thread would.
    EXPECT_TRUE(PumpUntil([&] { return worker.isFinished(); }, 60000));
    // The worker lives on this stack, and destroying a QThread that still runs ends the program.
    // If the pump above gave up, this call waits until the thread is really over.
    worker.wait();
    // With no text reported the index is -1, for which QList::value returns an empty string
    // instead of failing. The comparison in the test then shows the miss.
    return recorder.texts.value(recorder.texts.size() - 1);
  }

  // A printer that answers each of its small chunks a moment late, so a test
  // can act while the worker is under way.
  void StartSlowPrinter() {
    Start();
    sim::Faults slow;
    slow.lateReplyMs = 20;
    simulator.Printer().SetFaults(slow);
    // Small chunks stretch the transfer: the firmware makes 769 chunks of 4096 bytes, which at 20
    // ms an answer take over 15 seconds. That leaves ample time for a test to step in.
    Received().SetPackLength(4096);
  }

  const QString kSuccess = "<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>";
  const QString kFailure = "<Lang_Word_Download><Lang_Word_fail><Lang_Word_Exclamation><Lang_Word_Space><msgRP>";
  DevicePortLink link{printer, false};
  WorkerRecorder recorder;
};

TEST_F(OtaEndToEnd, ModeOneSendsSeveralMegabytesInThePrintersChunks) {
  Start();
  const QByteArray file = PatternBytes(kFirmwareSize);
  EXPECT_EQ(RunWorker(file, 1), kSuccess);
  ASSERT_TRUE(Received().Last("ota").has_value());
  EXPECT_EQ(Received().Last("ota")->data, file);
  // Rounds up: (3146505 + 65535) / 65536 gives 49. The same number must appear as the packets
  // received, as the progress maximum and as the position reached.
  const int chunks = static_cast<int>((kFirmwareSize + 65535) / 65536);
  EXPECT_EQ(Received().Last("ota")->packets, chunks);
  EXPECT_EQ(recorder.maxima, QList<int>{chunks});
  // The full count is the last position but one, because the worker reports one more position
  // after it.
  EXPECT_EQ(recorder.positions.value(recorder.positions.size() - 2), chunks);
  EXPECT_TRUE(Received().Errors().isEmpty());
  EXPECT_TRUE(AllClosed());
}

TEST_F(OtaEndToEnd, ModeTwoHandsOverAndSendsAfterThePrinterRestarted) {
  Start();
  TransferFaults transfer;
  // The refusal is longer than the 300 ms of HandoverDelayMs that RunWorker sets, so the delay
  // alone does not cover the printer's absence.
  transfer.handOverRefuseMs = 700;
  Received().SetFaults(transfer);
  const QByteArray file = PatternBytes(kFirmwareSize);
  EXPECT_EQ(RunWorker(file, 2), kSuccess);
  EXPECT_EQ(Received().Last("ota")->data, file);
  EXPECT_EQ(Connections(), 2) << "the first dropped by the restart, the second after it";
  EXPECT_TRUE(recorder.texts.contains("<Lang_All_00210215_14>"));
  EXPECT_TRUE(AllClosed());
  EXPECT_FALSE(Received().InUpdateMode()) << "the printer left its update mode with the new firmware";
}

TEST_F(OtaEndToEnd, ModeTwoWithAPrinterThatNeverReturns) {
  Start();
  TransferFaults transfer;
  // A negative time stands for a printer that stays away for good, where the test above gives a
  // time in milliseconds.
  transfer.handOverRefuseMs = -1;
  Received().SetFaults(transfer);
  // The reopen's failure says why on a line of its own (no language is loaded
  // for the port layer here: its key stands for the text).
  EXPECT_EQ(RunWorker(PatternBytes(100000), 2),
            kFailure + "<Lang_Word_Space><_Err_OpenPort>\r\nLang_Err_NetRefused");
  // The one connection is that of the handover. The attempts to reopen never got through, so the
  // log must not show a second.
  EXPECT_EQ(Connections(), 1);
}

// A fault with the result it must have. The framed chunks of the button and the talkative boot
// loader use the same type further down.
struct ChunkFaultCase {
  const char* name;
  FaultSetter set;
  bool succeeds;
  // Whether the fault reaches an answer the transfer reads depends on how fast
  // the line and the printer's thread are (a trickle that starts after an
  // answer): either end is right, success only with the whole file, and the
  // printer may hold the whole file after a failure found past the last answer.
  bool timingDecides = false;
};

class ChunkFault : public OtaEndToEnd, public ::testing::WithParamInterface<ChunkFaultCase> {};

TEST_P(ChunkFault, EndsInItsPath) {
  StartWithFaults(GetParam().set);
  // The 30000 bytes go as three chunks of 8192 and one of 5424, so faults meet full chunks and a
  // short last one.
  Received().SetPackLength(8192);
  const QByteArray file = PatternBytes(30000);
  const QString result = RunWorker(file, 1);
  // Where timing decides, a reported success is accepted as such but then has to stand up to the
  // comparison of the whole file. A failure must still carry the exact failure text.
  const bool succeeded = GetParam().succeeds || (GetParam().timingDecides && result == kSuccess);
  EXPECT_EQ(result, succeeded ? kSuccess : kFailure);
  if (succeeded) {
    EXPECT_EQ(Received().Last("ota")->data, file);
  } else if (const auto got = Received().Last("ota"); got && !GetParam().timingDecides) {
    EXPECT_LT(got->data.size(), file.size()) << "a failure is never the whole file";
  }
  EXPECT_TRUE(AllClosed());
}

// The trickle: every answer ends its wait before the filler's first byte 10 ms
// later, so the chunks all go; the filler after the last answer fails it.
INSTANTIATE_TEST_SUITE_P(
    Switches, ChunkFault,
    ::testing::Values(
        ChunkFaultCase{"RejectedTwice", [](sim::Faults&, TransferFaults& t) { t.rejectEachChunk = 2; }, true},
        ChunkFaultCase{"RejectedFourTimes", [](sim::Faults&, TransferFaults& t) { t.rejectEachChunk = 4; }, false},
        ChunkFaultCase{"MissingAck", [](sim::Faults&, TransferFaults& t) { t.chunkAckMissing = true; }, false},
        ChunkFaultCase{"SplitAck",
                       [](sim::Faults& f, TransferFaults&) {
                         f.splitAfterBytes = 3;
                         f.splitGapMs = 40;
                       },
                       true},
        ChunkFaultCase{"SlowPrinter", [](sim::Faults& f, TransferFaults&) { f.lateReplyMs = 200; }, true},
        ChunkFaultCase{"DuplicatedAcks", DuplicatedAcks, true},
        ChunkFaultCase{"DuplicatedAcksRefusedLastChunk", DuplicatedAcksRefusedLastChunk, false},
        ChunkFaultCase{"LongerKeyReplies", [](sim::Faults& f, TransferFaults&) { f.keyReplyExtraBytes = 6; }, true},
        ChunkFaultCase{"EndlessTrickle", EndlessTrickle, false, true},
        ChunkFaultCase{"EndlessFlood", EndlessFlood, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtaEndToEnd, StopMidWayEndsTheWorkerAndClosesThePort) {
  StartSlowPrinter();
  const QString text = RunWorker(PatternBytes(kFirmwareSize), 1, [this](OtaDownloadThread& worker) {
    ASSERT_TRUE(PumpUntil([this] { return recorder.positions.size() > 5; }));
    // Sets a flag and no more; the worker ends when it next looks at it. RunWorker therefore goes
    // on pumping after this callback until the thread has finished.
    worker.requestInterruption();
  });
  // For the user a stop reads the same as a failed download.
  EXPECT_EQ(text, kFailure);
  EXPECT_LT(Received().Last("ota")->data.size(), kFirmwareSize);
  EXPECT_TRUE(AllClosed());
}

// While the worker sends, the port is its own: other work on the GUI thread is
// refused and the image arrives whole.
TEST_F(OtaEndToEnd, OtherWorkIsRefusedThePortWhileTheWorkerSends) {
  StartSlowPrinter();
  const QByteArray file = PatternBytes(64 * 1024);
  // Both start values differ from what is expected below. If the wait in the callback fails and
  // the calls are never made, the checks fail too instead of passing by chance.
  std::int32_t write = 0;
  std::int32_t close = -1;
  const QString text = RunWorker(file, 1, [&](OtaDownloadThread&) {
    // Several positions prove that the worker is sending and holds the port. The file makes 16
    // chunks of 4096 bytes, so a good part is still to come.
    ASSERT_TRUE(PumpUntil([this] { return recorder.positions.size() > 3; }));
    write = printer::PrtLibWriteData("~JR\r\n", 5);
    close = printer::PrtLibClosePort();
  });
  EXPECT_EQ(write, printer::PortHeldByTransfer);
  EXPECT_EQ(close, 0) << "a close of other work does nothing";
  EXPECT_EQ(text, kSuccess);
  EXPECT_EQ(Received().Last("ota")->data, file);
  EXPECT_TRUE(AllClosed());
}

// A worker that takes longer to end than its stop waits for (a chunk still
// going out on a slow line) is freed once it ends; deleting it while it ran
// would end the program.
class SlowToEndThread : public TransferThread {
 public:
  using TransferThread::TransferThread;

 protected:
  Steps MakeSteps() override { return RunUntilStopped(); }

 private:
  Steps RunUntilStopped() {
    while (!TerminationRequested()) co_yield 1;
    // Blocks the worker's thread after the stop was requested, 300 ms against the 20 ms that the
    // test lets StopAndWait wait. The wait is thus sure to run out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last write still drains
  }
};

TEST(TransferThreadRelease, AWorkerThatOutlivesItsStopIsFreedWhenItEnds) {
  // Made with new because ownership passes to Release. The test must not delete it or use the bare
  // pointer after that call.
  auto* worker = new SlowToEndThread(ContextEnv());
  worker->start();
  // QPointer turns null when the object is destroyed, so the test can watch for the deletion
  // without touching freed memory.
  const QPointer<TransferThread> alive(worker);
  const bool ended = worker->StopAndWait(20);
  EXPECT_FALSE(ended);
  // With ended false the thread is still running, so Release must put the deletion off. The pump
  // below keeps events served until it has happened.
  TransferThread::Release(worker, ended);
  EXPECT_TRUE(PumpUntil([&] { return alive.isNull(); }, 10000)) << "deleted once it has ended";
}

// --- the font-library worker thread ---

class FontLibEndToEnd : public EndToEnd {
 protected:
  // The counterpart of the OTA helper for font libraries, with the same rule that all fields are
  // set before start. It also keeps the worker's outcome, which tells cases apart that share one
  // text.
  QString RunWorker(const QByteArray& file, std::function<void(FontLibType1Thread&)> during = {}) {
    FontLibType1Thread worker(ContextEnv());
    worker.FileName = Firmware("fonts.bin", file);
    worker.Events = recorder.Events();
    worker.Port = &link;
    worker.start();
    if (during) during(worker);
    EXPECT_TRUE(PumpUntil([&] { return worker.isFinished(); }, 60000));
    worker.wait();
    // Read after wait has returned, when the worker's thread can no longer change it.
    outcome = worker.Result();
    return recorder.texts.value(recorder.texts.size() - 1);
  }

  // Here the success text ends in <msgRP> as well, unlike that of the OTA worker, so the two sets
  // of texts cannot be exchanged.
  const QString kSuccess = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_Success><Lang_Word_Exclamation>"
                           "<Lang_Word_Space><msgRP>";
  const QString kFailure = "<Lang_Word_Download><Lang_Word_Space><Lang_Word_fail><Lang_Word_Exclamation>"
                           "<Lang_Word_Space><msgRP>";
  DevicePortLink link{printer, false};
  WorkerRecorder recorder;
  // Starts as NotStarted, so a test that expects Stopped cannot pass on a value the worker did not
  // deliver.
  FontLibType1Transfer::Outcome outcome = FontLibType1Transfer::Outcome::NotStarted;
};

struct FontLibFaultCase {
  const char* name;
  FaultSetter set;
  const char* text;  // "ok", "fail" or the whole result text
  int resends;       // packets the printer refused and got again
};

class FontLibFault : public FontLibEndToEnd, public ::testing::WithParamInterface<FontLibFaultCase> {};

TEST_P(FontLibFault, EndsInItsPath) {
  StartWithFaults(GetParam().set);
  // 41281 bytes: ten full packets of 4096 and one of 321, eleven in all.
  const QByteArray file = PatternBytes(10 * 4096 + 321);
  const QString text = RunWorker(file);
  const QString expected = QByteArray(GetParam().text) == "ok"     ? kSuccess
                           : QByteArray(GetParam().text) == "fail" ? kFailure
                                                                   : QString::fromLatin1(GetParam().text);
  EXPECT_EQ(text, expected);
  // May be empty, for instance when the printer refuses the start and no packet is taken. The
  // failure branch allows for that, while the success branch insists on a record.
  const auto got = Received().Last("block");
  if (text == kSuccess) {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->data, file);
    EXPECT_EQ(got->packets, 11);
    EXPECT_TRUE(got->complete);
    // Counts over the whole file: three refusals of each of the 11 packets make the 33 of
    // EachBlockRefusedThrice.
    EXPECT_EQ(got->resends, GetParam().resends);
    EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
    // Eleven packets end at position 10, which fits a count that starts at 0.
    EXPECT_EQ(recorder.positions.last(), 10);
  } else if (got) {
    EXPECT_FALSE(got->complete) << "a failure is never the whole library";
  }
  EXPECT_TRUE(AllClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, FontLibFault,
    ::testing::Values(
        FontLibFaultCase{"Sound", [](sim::Faults&, TransferFaults&) {}, "ok", 0},
        FontLibFaultCase{"AcksSplitTenAndTwo",
                         [](sim::Faults& f, TransferFaults&) {
                           f.splitAfterBytes = 10;
                           f.splitGapMs = 40;
                         },
                         "ok", 0},
        FontLibFaultCase{"EachBlockRefusedThrice", [](sim::Faults&, TransferFaults& t) { t.rejectEachBlock = 3; }, "ok",
                         33},
        FontLibFaultCase{"EachBlockRefusedFourTimes", [](sim::Faults&, TransferFaults& t) { t.rejectEachBlock = 4; },
                         "fail", 0},
        FontLibFaultCase{"StartRefusedOnce", [](sim::Faults&, TransferFaults& t) { t.fontLibraryRefusals = 1; }, "ok",
                         0},
        // Two answers other than "OK": the packets go; a printer that meant no acknowledges none.
        FontLibFaultCase{"StartAnsweredNgTwice", [](sim::Faults&, TransferFaults& t) { t.fontLibraryOddAnswers = 2; },
                         "ok", 0},
        FontLibFaultCase{"StartRefusedTwice", [](sim::Faults&, TransferFaults& t) { t.fontLibraryRefusals = 2; },
                         "fail", 0},
        FontLibFaultCase{"StartUnanswered", [](sim::Faults&, TransferFaults& t) { t.fontLibrarySilent = true; }, "fail",
                         0},
        FontLibFaultCase{"MissingAck",
                         [](sim::Faults&, TransferFaults& t) { t.blockAck = TransferFaults::Ack::Missing; }, "fail", 0},
        FontLibFaultCase{"WrongSumInAck",
                         [](sim::Faults&, TransferFaults& t) {
                           t.blockAck = TransferFaults::Ack::WrongSum;
                           t.faultyBlock = 4;
                         },
                         "fail", 0},
        FontLibFaultCase{"SlowPrinter", [](sim::Faults& f, TransferFaults&) { f.lateReplyMs = 120; }, "ok", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontLibEndToEnd, StopMidWayEndsTheWorkerAndClosesThePort) {
  Start();
  sim::Faults slow;
  slow.lateReplyMs = 20;
  simulator.Printer().SetFaults(slow);
  // 200 packets with answers 20 ms late take at least four seconds, so a stop after a few
  // positions falls well inside the transfer.
  const QByteArray file = PatternBytes(200 * 4096);
  const QString text = RunWorker(file, [this](FontLibType1Thread& worker) {
    ASSERT_TRUE(PumpUntil([this] { return recorder.positions.size() > 5; }));
    worker.requestInterruption();
  });
  EXPECT_EQ(text, kFailure);
  // The text is the same as for a failure; the outcome is what shows that the worker ended because
  // of the stop.
  EXPECT_EQ(outcome, FontLibType1Transfer::Outcome::Stopped);
  EXPECT_LT(Received().Last("block")->data.size(), file.size());
  EXPECT_TRUE(AllClosed());
}

// --- the firmware button: framed chunks and update_firmware ---

class ButtonEndToEnd : public EndToEnd {
 protected:
  // Presses the button and serves events until the flow is idle again. Tests that act in the
  // middle of a transfer call btnDownloadClick themselves, as this helper returns after the end.
  void Click(const QByteArray& file) {
    view.file = Firmware("button_V1.0.bin", file);
    flow.btnDownloadClick();
    ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }, 60000));
  }

  RecordingView view;
  // Refers to view and so has to be declared after it: it is built later and destroyed earlier.
  FirmwareUpdateFlow flow{view, ContextEnv()};
};

TEST_F(ButtonEndToEnd, FramedChunksInTheBinaryProtocol) {
  Start();
  printer::CurrentSession().SetProtocolMode(1);
  const QByteArray file = PatternBytes(kFirmwareSize);
  Click(file);
  // The flow can be done while the printer is still taking in the last bytes, so the record is
  // read once the printer has it complete.
  ASSERT_TRUE(Received().WaitForComplete("ota", 10000));
  EXPECT_EQ(Received().Last("ota")->data, file);
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUS>\r\n<msgSRP>"});
  // Compares the highest position seen, which still holds if the bar is set back after the end.
  EXPECT_EQ(view.peak, view.maximum);
  // Each chunk of 64 KiB counts as 64 steps: 49 chunks make 3136. The short last chunk counts in
  // full.
  EXPECT_EQ(view.maximum, static_cast<int>((kFirmwareSize + 65535) / 65536) * 64);
  EXPECT_EQ(view.unlocks, 1);
  EXPECT_TRUE(AllClosed());
}

TEST_F(ButtonEndToEnd, UpdateFirmwareInTheTextProtocol) {
  Start();
  const QByteArray file = PatternBytes(kFirmwareSize);
  Click(file);
  ASSERT_TRUE(Received().WaitForComplete("update_firmware", 10000));
  EXPECT_EQ(Received().Last("update_firmware")->data, file);
  // The printer is told the bare file name, without the folder it was read from.
  EXPECT_EQ(Received().Last("update_firmware")->name, QByteArray("button_V1.0.bin"));
  EXPECT_TRUE(Received().Errors().isEmpty());
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUS>\r\n<msgARP>"});
  EXPECT_TRUE(AllClosed());
}

TEST_F(ButtonEndToEnd, RefusedUpdateFirmwareSendsNoData) {
  Start();
  TransferFaults transfer;
  transfer.updateFirmwareAnswer = "NO";
  Received().SetFaults(transfer);
  Click(PatternBytes(50000));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgPNR>(ERRNO:02)(2)"});
  // The command alone makes a record, so there is an entry to look at even after a refusal. It
  // must hold no data.
  EXPECT_TRUE(Received().Last("update_firmware")->data.isEmpty());
  EXPECT_TRUE(AllClosed());
}

TEST_F(ButtonEndToEnd, RejectedChunkFailsWithoutResend) {
  Start();
  printer::CurrentSession().SetProtocolMode(1);
  TransferFaults transfer;
  // One refusal is enough here. The OTA worker sends a chunk again after two, but the framed
  // chunks of the button are sent once.
  transfer.rejectEachChunk = 1;
  Received().SetFaults(transfer);
  // Makes four chunks, so a transfer that went on after the refusal would leave a record of the
  // later ones.
  Click(PatternBytes(200000));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUF>\r\n<msgRP>"});
  EXPECT_FALSE(Received().Last("ota").has_value()) << "the rejected chunk was the only one sent";
  EXPECT_TRUE(AllClosed());
}

class ButtonFault : public ButtonEndToEnd, public ::testing::WithParamInterface<ChunkFaultCase> {};

// A megabyte whose last chunk is short, in framed chunks: the success box
// only when the printer has every byte and the end marker.
TEST_P(ButtonFault, FramedChunksEndInTheWholeFileOrTheFailureBox) {
  StartWithFaults(GetParam().set);
  printer::CurrentSession().SetProtocolMode(1);
  // 1 MiB plus 1000 bytes: 16 full chunks of 65536 and a last one of 1000.
  const QByteArray file = PatternBytes(1049576);
  Click(file);
  if (GetParam().succeeds) {
    ASSERT_TRUE(Received().WaitForComplete("ota", 10000));
    EXPECT_EQ(Received().Last("ota")->data, file);
    EXPECT_EQ(BoxTexts(), QStringList{"<msgUS>\r\n<msgSRP>"});
  } else {
    EXPECT_EQ(BoxTexts(), QStringList{"<msgUF>\r\n<msgRP>"});
    // Passes with no record at all as well as with an incomplete one, since the fault may strike
    // before or after the first chunk is taken.
    EXPECT_FALSE(Received().Last("ota") && Received().Last("ota")->complete) << "no end marker";
  }
  EXPECT_TRUE(AllClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ButtonFault,
    ::testing::Values(ChunkFaultCase{"DuplicatedAcks", DuplicatedAcks, true},
                      ChunkFaultCase{"DuplicatedAcksRefusedLastChunk", DuplicatedAcksRefusedLastChunk, false},
                      ChunkFaultCase{"EndlessFlood", EndlessFlood, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Never is a file reported sent that the printer does not have.
TEST_F(ButtonEndToEnd, UpdateFirmwareWithStrayBytesEndsInTheWholeFileOrTheRefusal) {
  StartWithFaults(StrayBytes);
  const QByteArray file = PatternBytes(300000);
  Click(file);
  const QStringList boxes = BoxTexts();
  // Fatal, because the lines below read the first entry and the list must not be empty.
  ASSERT_EQ(boxes.size(), 1);
  // Both ends are allowed, since it depends on timing whether a stray byte lands in the answer.
  // What is checked is that the box and the printer agree: success with every byte, or a refusal
  // with none.
  if (boxes.first() == "<msgUS>\r\n<msgARP>") {
    ASSERT_TRUE(Received().WaitForComplete("update_firmware", 10000));
    EXPECT_EQ(Received().Last("update_firmware")->data, file);
  } else {
    EXPECT_TRUE(boxes.first().startsWith("<msgPNR>")) << boxes.first().toStdString();
    EXPECT_TRUE(Received().Last("update_firmware")->data.isEmpty());
  }
  EXPECT_TRUE(AllClosed());
}

TEST_F(ButtonEndToEnd, StopMidWayShowsTheStopOnceAndSendsNoEndMarker) {
  Start();
  printer::CurrentSession().SetProtocolMode(1);
  // 385 chunks of 8192 bytes with answers 20 ms late take more than seven seconds, so the second
  // click finds the transfer running.
  Received().SetPackLength(8192);
  sim::Faults slow;
  slow.lateReplyMs = 20;
  simulator.Printer().SetFaults(slow);
  view.file = Firmware("button_V1.0.bin", PatternBytes(kFirmwareSize));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return view.position >= 40; }));
  // The same handler starts and stops, depending on whether a transfer runs. The caption confirms
  // that the next click is a stop and not a second start.
  ASSERT_EQ(view.caption, "<msgCC>");
  flow.btnDownloadClick();
  // The caption changes back within the click itself, while the flow may stay busy until the
  // transfer has wound up. Hence the separate wait below.
  EXPECT_EQ(view.caption, "<msgDFU>");
  ASSERT_TRUE(PumpUntil([this] { return !flow.Busy(); }));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgUF>\r\n<msgRP>"});
  EXPECT_FALSE(Received().Last("ota")->complete) << "no end marker";
  EXPECT_FALSE(view.barVisible);
  EXPECT_EQ(view.unlocks, 1);
  EXPECT_TRUE(AllClosed());
}

// --- DFU type 1 from the button ---

class DfuEndToEnd : public ButtonEndToEnd {
 protected:
  // The base goes first because it selects a plain model; the name set here replaces that one. In
  // the other order the tests would run without the DFU model.
  void SetUp() override {
    ButtonEndToEnd::SetUp();
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("DfuFeature-M2"));
    flow.SetDfuPort(&dfuLink);
  }
  DevicePortLink dfuLink{printer, true};
};

TEST_F(DfuEndToEnd, BootLoaderTakesTheImageAndIsReset) {
  Start();
  const QByteArray body = PatternBytes(kFirmwareSize);
  // The image wraps the body, and the printer records the body alone. The comparison and the
  // progress maximum below therefore use body and not the file.
  view.file = Firmware("dfu.bin", sim::MakeDfuImage(body));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return view.unlocks == 1; }, 60000));
  EXPECT_EQ(Received().Last("dfu")->data, body);
  EXPECT_TRUE(Received().Errors().isEmpty());
  EXPECT_TRUE(view.label.startsWith("<Lang_Word_Download><Lang_Word_Success>")) << view.label.toStdString();
  // One step for each started KiB of the body: 3072 full ones and one for the last 777 bytes, 3073
  // in all.
  EXPECT_EQ(view.maximum, static_cast<int>((body.size() + 1023) / 1024));
  // The reset command may reach the printer after the view is unlocked, so the log is waited on
  // instead of read once.
  ASSERT_TRUE(simulator.Log().WaitFor(
      [](const QList<sim::SimEvent>& events) {
        return std::any_of(events.cbegin(), events.cend(), [](const sim::SimEvent& e) {
          return e.type == sim::SimEvent::Type::Frame && e.frame.Key() == "reset_printer";
        });
      },
      10000));
  EXPECT_TRUE(AllClosed());
}

// The stop waits for the worker while serving events: a second click (a
// double click) that comes in that wait neither stops again nor starts a run.
TEST_F(DfuEndToEnd, AClickWhileTheStopWaitsIsIgnored) {
  Start();
  TransferFaults silentResult;
  silentResult.dfuBodyAnswered = false;  // the worker waits for the result, a second at a time
  Received().SetFaults(silentResult);
  view.file = Firmware("dfu.bin", sim::MakeDfuImage(PatternBytes(20000)));
  flow.btnDownloadClick();
  // Once the printer has the whole body, the worker is left waiting for a result that does not
  // come. The stop below is sure to find it there.
  ASSERT_TRUE(PumpUntil([this] { return Received().Last("dfu") && Received().Last("dfu")->complete; }, 60000));
  bool clickedInTheWait = false;
  // A timer of 0 ms fires when events are next served. It is set before the stopping click, so it
  // goes off inside that click's own wait and plays the second click there.
  QTimer::singleShot(0, &flow, [&] {
    clickedInTheWait = flow.Busy();
    flow.btnDownloadClick();
  });
  flow.btnDownloadClick();
  // False if the stop had returned without serving events, because the timer would not have fired
  // by then. The test would then have shown nothing about a nested click.
  ASSERT_TRUE(clickedInTheWait);
  ASSERT_TRUE(PumpUntil([this] { return view.unlocks == 1 && !flow.Busy(); }, 60000));
  // The condition is never true, so this simply serves events for a while. A run started by
  // mistake gets the time to show itself before the checks.
  PumpUntil([] { return false; }, 100);
  EXPECT_FALSE(flow.Busy());
  EXPECT_EQ(view.unlocks, 1);
  EXPECT_EQ(Received().Files().size(), 1) << "no second run";
  EXPECT_TRUE(AllClosed());
}

// Carries no expected result, because both cases must end in the same failure text without a
// reset.
struct DfuFaultCase {
  const char* name;
  std::function<void(TransferFaults&)> set;
};

class DfuFault : public DfuEndToEnd, public ::testing::WithParamInterface<DfuFaultCase> {};

TEST_P(DfuFault, EndsWithTheFailureTextAndTheClosedPort) {
  Start();
  TransferFaults transfer;
  GetParam().set(transfer);
  Received().SetFaults(transfer);
  view.file = Firmware("dfu.bin", sim::MakeDfuImage(PatternBytes(20000)));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return view.unlocks == 1; }, 60000));
  EXPECT_TRUE(view.label.startsWith("<Lang_Word_Download><Lang_Word_fail>")) << view.label.toStdString();
  // A reset after a failed download would restart the printer without its firmware, so none of the
  // logged frames may be one.
  for (const sim::SimFrame& frame : simulator.Log().Frames()) EXPECT_NE(frame.Key(), "reset_printer");
  EXPECT_TRUE(AllClosed());
}

INSTANTIATE_TEST_SUITE_P(Switches, DfuFault,
                         ::testing::Values(DfuFaultCase{"BadResult", [](TransferFaults& t) { t.dfuResult = 1; }},
                                           DfuFaultCase{"HeadUnanswered",
                                                        [](TransferFaults& t) { t.dfuHeadAnswered = false; }}),
                         [](const auto& info) { return std::string(info.param.name); });

class DfuTalkative : public DfuEndToEnd, public ::testing::WithParamInterface<ChunkFaultCase> {};

// A boot loader that says more than its answers: the image and the reset, or
// the failure text without the reset; never a success the printer did not give.
TEST_P(DfuTalkative, EndsInTheImageAndTheResetOrTheFailureText) {
  StartWithFaults(GetParam().set);
  const QByteArray body = PatternBytes(200000);
  view.file = Firmware("dfu.bin", sim::MakeDfuImage(body));
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([this] { return view.unlocks == 1; }, 60000));
  // Comes before the frames are read: once the connection has ended, a late reset can no longer
  // arrive and be missed.
  EXPECT_TRUE(AllClosed());
  const QList<sim::SimFrame> frames = simulator.Log().Frames();
  const bool reset = std::any_of(frames.cbegin(), frames.cend(),
                                 [](const sim::SimFrame& frame) { return frame.Key() == "reset_printer"; });
  // The same rule as in ChunkFault: where timing decides, the label picks the branch, and that
  // branch then demands everything that belongs to it, the image and the reset or neither success
  // nor reset.
  const bool succeeded = GetParam().succeeds ||
                         (GetParam().timingDecides && view.label.startsWith("<Lang_Word_Download><Lang_Word_Success>"));
  if (succeeded) {
    EXPECT_TRUE(view.label.startsWith("<Lang_Word_Download><Lang_Word_Success>")) << view.label.toStdString();
    EXPECT_EQ(Received().Last("dfu")->data, body);
    EXPECT_TRUE(reset);
  } else {
    EXPECT_TRUE(view.label.startsWith("<Lang_Word_Download><Lang_Word_fail>")) << view.label.toStdString();
    EXPECT_FALSE(reset);
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, DfuTalkative,
                         ::testing::Values(ChunkFaultCase{"EndlessTrickle", EndlessTrickle, false, true},
                                           ChunkFaultCase{"EndlessFlood", EndlessFlood, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
