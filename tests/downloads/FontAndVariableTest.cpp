// The font downloads by command language and the environment variables end to
// end against the simulated printer on virtual time: the DPL font command in
// its 2048-byte pieces, the inner font in acknowledged chunks followed by the
// reset, and the environment block through the DFU entry. Also their golden
// bytes, the refusals and the write and answer failures.
#include <gtest/gtest.h>

#include <QtEndian>
#include <thread>

#include "core/AppContext.h"
#include "core/Checksums.h"
#include "core/CurrentLanguage.h"
#include "downloads/DplFontDownload.h"
#include "downloads/EnvironmentVariables.h"
#include "downloads/InnerFontDownload.h"
#include "downloads/StepFlow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"
#include "support/FrameText.h"
#include "support/LineFaults.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "support/WarpedTime.h"
#include "transfers/DfuTransfer.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"

namespace {

using namespace downloads;

// Runs three kinds of download, a DPL font, an inner font and the environment variables, and
// compares what the user is shown with what a simulated printer received. Controls records the
// button caption and the progress, RecordingPort the bytes of each write, and the scripted dialogs
// the message boxes. SimWorld puts the simulator behind the port and replaces real time with a
// virtual clock. A test sets limits or faults first, then calls Run, which starts a flow and pumps
// events until it reports Finished. Many tests also check that no connection is left open.
struct Controls : IDownloadControls {
  QString caption = QStringLiteral("<FormDownloadFont_btnDownload>");
  int maximum = -1;
  QStringList labels;
  QList<int> positions;
  bool shown = false;
  QString Caption() const override { return caption; }
  void SetCaption(const QString& text) override { caption = text; }
  void SetProgressMax(int value) override { maximum = value; }
  void ShowProgress(int value, const QString& text) override {
    positions << value;
    labels << text;
    shown = true;
  }
  void HideProgress() override { shown = false; }
};

// The current port, with its writes recorded; the write numbered failWrite (from 1) fails.
struct RecordingPort : CurrentPortLink {
  QList<QByteArray> writes;
  int failWrite = 0;
  // Records all the bytes offered, before the outcome is known, so a failed write is in the list
  // too. The count is at least 1 when it is compared, so a failWrite of 0 fails nothing; with 2,
  // the first write goes through and the second returns -1 with written at zero.
  std::int32_t WriteSome(const QByteArray& bytes, qsizetype from, int& written) override {
    writes << bytes.mid(from);
    written = 0;
    if (writes.size() == failWrite) return -1;
    return CurrentPortLink::WriteSome(bytes, from, written);
  }
};

class SimWorld : public ::testing::Test {
 protected:
  // The simulator is created before its factory is installed, and both are in place before a flow
  // opens the port. The port library has to exist before a test opens anything.
  void SetUp() override {
    env.CopyShippedFiles({"ModelCatalog.ini"});
    core::Language().errFileNotExist = QStringLiteral("<_Err_FileNotExist>");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    printer::CurrentSession().SetPortDescriptor(QStringLiteral("USB"));
    printer::CurrentSession().SetProtocolMode(2);
    sim::Personality personality = testenv::ModelPersonality(QStringLiteral("Halvo H3"));
    // 1 << 20 is 1048576 bytes, the same figure the DPL font tests put into MaxDownloadSize. Once
    // a font is stored the free space reads lower, which is how a fresh reading is told from the
    // old value.
    personality.capacity = 1 << 20;
    simulator = std::make_unique<testenv::SimDevice>(personality);
    factory.emplace(simulator->Factory());
  }
  void TearDown() override {
    // Closing comes before destroying the library and also covers a test that stopped with its
    // port open.
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
  }

  sim::TransferReceiver& Received() { return simulator->Printer().Transfers(); }

  // Gives the texts in the order the boxes appeared, counted from the start of the test or from
  // the last dialogs.Clear().
  QStringList BoxTexts() const {
    QStringList texts;
    for (const auto& m : dialogs.Messages()) texts << m.text;
    return texts;
  }

  // Runs Start until its object says Finished.
  template <typename Flow>
  bool Run(Flow& flow, const std::function<void()>& start) {
    // Both flags exist before the connection, and the connection before start(), because a refused
    // download may report Finished while start() is still running. If Finished never comes, the
    // pump runs out, the expectation fails and ok is still false.
    bool done = false;
    bool ok = false;
    // Disconnected at the end: a later run must not write into this call's locals.
    const QMetaObject::Connection finished = QObject::connect(&flow, &Flow::Finished, [&](bool succeeded) {
      done = true;
      ok = succeeded;
    });
    start();
    EXPECT_TRUE(PumpUntil([&] { return done; }));
    QObject::disconnect(finished);
    return ok;
  }

  testenv::TestEnv env;
  // The order of these members matters: the clock, the dialogs and the simulator are each declared
  // before the scope or hook that uses them, so they are destroyed after it.
  platform::VirtualClock clock;
  platform::ScopedClock scopedClock{clock};
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  std::unique_ptr<testenv::SimDevice> simulator;
  std::optional<platform::device::ScopedTransportFactory> factory;
  // A pause in a flow moves the virtual clock forward instead of waiting, so the 200 ms after each
  // piece cost no real time.
  downloads::ScopedPauseHook warp = testenv::WarpPauses(clock);
  // A reference to the context's shared object and not a copy: what a test writes here is what the
  // flow reads.
  TransferState& transfer = core::Context().Get<TransferState>();
  Controls controls;
};

// --- DPL font command ---

TEST(DplFontCommand, GoldenHeadForEachControlSet) {
  // 65605 is 65536 + 69, in hexadecimal 10045, so the size field reads 00010045 and shows both the
  // hexadecimal form and the padding to eight digits.
  const QByteArray font = PatternBytes(65605);
  struct Case {
    program::DplControlBytes codes;
    QByteArray head;
  };
  // The literal is split after \x01 because D is a hexadecimal digit: written together, the two
  // would be read as the single byte 0x1D.
  for (const Case& c : {Case{{0x01, 0x02, 0x0D}, QByteArrayLiteral("\x01" "D" "\x02" "iET51SIMSUN\r00010045")},
                        Case{{'^', '~', '|'}, QByteArrayLiteral("^D~iET9aSIMSUN|00010045")}}) {
    const QString id = c.codes.soh == 0x01 ? QStringLiteral("51") : QStringLiteral("9a");
    const QByteArray command = BuildDplFontCommand(c.codes, id, QStringLiteral("/fonts/SimSun.ttf"), font);
    // The path /fonts/SimSun.ttf appears as SIMSUN, without folder and extension and in capitals,
    // while the ID 9a keeps its small letter.
    EXPECT_EQ(command.left(c.head.size()), c.head);
    EXPECT_EQ(command.mid(c.head.size()), font);
  }
}

class DplFont : public SimWorld {
 protected:
  // Writes the font to a real file, because the flow takes a path, and sends it through ownPort
  // unless another port is given. The result is the one reported by Finished.
  bool Download(const QByteArray& font, RecordingPort* port = nullptr,
                const QString& fileName = QStringLiteral("arial.ttf"), const QString& fontId = QStringLiteral("51")) {
    const QString path = testenv::TestEnv::WriteFile(env.Root() + fileName, font);
    flow.SetPort(port != nullptr ? port : &ownPort);
    return Run(flow, [&] { flow.DownloadFontByStandard({path, fontId, {0x01, 0x02, 0x0D}}, controls); });
  }

  QList<QByteArray> refreshed;
  int capacitiesShown = 0;
  // The first callback notes which file list was refreshed and reports success; the second counts
  // how often the storage figures were shown.
  DplFontDownload flow{{[this](const QByteArray& kind) {
                          refreshed << kind;
                          return true;
                        },
                        [this](const StorageCapacity&) { ++capacitiesShown; }},
                       ContextEnv()};
  RecordingPort ownPort;
};

// The head "\x01D\x02iET51ARIAL\r" and its eight size digits take 22 bytes.
TEST_F(DplFont, GoesInPiecesOf2048AndIsStoredWhole) {
  transfer.MaxDownloadSize = 1 << 20;
  // The two sizes sit on either side of a piece boundary. A font of 4074 bytes makes a command of
  // 4096, two full pieces with no empty third; one byte more needs a third piece of a single byte.
  for (const int commandSize : {4096, 4097}) {
    Received().Clear();
    ownPort.writes.clear();
    // Starts the second round with empty records, so that last() and maximum belong to that round
    // alone.
    controls = {};
    const QByteArray font = PatternBytes(commandSize - 22);
    // The time is taken on the virtual clock, so the difference is the sum of the pauses the flow
    // asked for.
    const qint64 before = clock.TickCount();
    ASSERT_TRUE(Download(font)) << BoxTexts().join('|').toStdString();
    QList<qsizetype> sizes;
    for (const QByteArray& w : ownPort.writes) sizes << w.size();
    EXPECT_EQ(sizes, commandSize == 4096 ? QList<qsizetype>({2048, 2048}) : QList<qsizetype>({2048, 2048, 1}));
    EXPECT_GE(clock.TickCount() - before, 200 * sizes.size()) << "200 ms after each piece";
    const std::optional<sim::ReceivedFile> file = Received().Last("dpl_font");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->data, font);
    EXPECT_EQ(file->name, "ARIAL.TTF");
    EXPECT_EQ(file->tag, "51");
    // The bar counts two steps for each piece: 4 for two pieces, 6 for three.
    EXPECT_EQ(controls.maximum, 2 * sizes.size());
    EXPECT_EQ(controls.positions.last(), 2 * sizes.size());
    EXPECT_EQ(controls.caption, QStringLiteral("<FormDownloadFont_btnDownload>"));
    EXPECT_FALSE(controls.shown);
    EXPECT_EQ(refreshed.last(), "fonts");
    EXPECT_TRUE(simulator->Printer().StoredFiles("fonts").contains("ARIAL.TTF"));
    EXPECT_EQ(BoxTexts().last(), QStringLiteral("<_DownloadSuccess>"));
  }
  EXPECT_LT(transfer.MaxDownloadSize, 1 << 20) << "the free space was read again";
  // Two rounds with a reading before and after each give four.
  EXPECT_EQ(capacitiesShown, 4) << "read before and after each download; the storage labels follow each read";
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// A press with the path emptied meanwhile ends at once: the running transfer
// is not stopped and ends as it would have.
TEST_F(DplFont, APressWithAnEmptiedPathLeavesTheRunningTransferAlone) {
  transfer.MaxDownloadSize = 1 << 20;
  bool pressed = false;
  // This hook takes the place of the fixture's one, so it has to advance the clock itself.
  // Pressing from inside a pause puts the second press in the middle of the running transfer.
  downloads::ScopedPauseHook press{core::Context().Get<downloads::StepPauseHook>(), [&](int ms) {
    clock.Advance(ms);
    // Waits for the first write, so that the transfer is really under way. The flag is set before
    // the press, so a pause inside that call could not press again.
    if (!pressed && !ownPort.writes.isEmpty()) {
      pressed = true;
      flow.DownloadFontByStandard({QString(), QStringLiteral("51"), {0x01, 0x02, 0x0D}}, controls);
    }
    return 0;
  }};
  const QByteArray font = PatternBytes(5000);
  ASSERT_TRUE(Download(font)) << BoxTexts().join('|').toStdString();
  EXPECT_TRUE(pressed);
  ASSERT_TRUE(Received().Last("dpl_font"));
  EXPECT_EQ(Received().Last("dpl_font")->data, font);
  EXPECT_EQ(BoxTexts().last(), QStringLiteral("<_DownloadSuccess>"));
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(DplFont, APressOnTheCancelCaptionPutsTheRowBackAndSendsNothing) {
  transfer.MaxDownloadSize = 1 << 20;
  // The caption decides what a press means: on the cancel caption it only restores the row, and
  // the font passed here is not sent.
  controls.caption = QStringLiteral("<FormDownloadFont_btnDownloadCancel>");
  controls.shown = true;
  EXPECT_FALSE(Download(PatternBytes(100)));
  EXPECT_TRUE(ownPort.writes.isEmpty());
  EXPECT_EQ(controls.caption, QStringLiteral("<FormDownloadFont_btnDownload>"));
  EXPECT_FALSE(controls.shown);
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_TRUE(refreshed.isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(DplFont, AFailedWriteIsReportedAndEndsIt) {
  transfer.MaxDownloadSize = 1 << 20;
  ownPort.failWrite = 2;
  // With its 22-byte head the command has 5022 bytes, which makes pieces of 2048, 2048 and 926.
  // The second fails, so the third is never offered.
  EXPECT_FALSE(Download(PatternBytes(5000)));
  EXPECT_EQ(ownPort.writes.size(), 2) << "nothing after the failed piece";
  EXPECT_EQ(BoxTexts(), QStringList{"<_Err_WriteData>"});
  EXPECT_TRUE(refreshed.isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(DplFont, AFontLargerThanTheFreeSpaceIsRefusedBeforeAnythingIsSent) {
  transfer.MaxDownloadSize = 1 << 20;  // read from a printer before; the one on the port now has less room
  sim::Personality small = testenv::ModelPersonality(QStringLiteral("Halvo H3"));
  // One byte less than the font. The old limit of 1 << 20 would let the font through, so a refusal
  // proves that the space was read from the printer now on the port.
  small.capacity = 4999;
  // The factory belongs to the old simulator, so it is removed before that simulator is replaced.
  factory.reset();
  simulator = std::make_unique<testenv::SimDevice>(small);
  factory.emplace(simulator->Factory());
  EXPECT_FALSE(Download(PatternBytes(5000)));
  EXPECT_TRUE(ownPort.writes.isEmpty());
  EXPECT_EQ(BoxTexts(), QStringList{"<_E_MRS>"});
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(DplFont, ANameThatWouldChangeTheCommandIsRefusedBeforeAnythingIsSent) {
  transfer.MaxDownloadSize = 1 << 20;
  // In the second control set tested above, ^ and ~ are command characters. They are refused here
  // too, although this download uses 0x01 and 0x02.
  for (const char* name : {"a~b.ttf", "a^b.ttf"}) {
    EXPECT_FALSE(Download(PatternBytes(100), nullptr, QString::fromLatin1(name))) << name;
    EXPECT_TRUE(ownPort.writes.isEmpty()) << name;
    EXPECT_EQ(controls.caption, QStringLiteral("<FormDownloadFont_btnDownload>"));
  }
  EXPECT_EQ(BoxTexts(), (QStringList{"<msgFileNameUnsafe>", "<msgFileNameUnsafe>"}));
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// The ID goes into the command as typed: one outside 51-99, 9A-9Z and 9a-9z
// is refused with its box before the port opens; the edges of the ranges go.
TEST_F(DplFont, AFontIdOutsideTheDplRangesIsRefusedBeforeThePortOpens) {
  transfer.MaxDownloadSize = 1 << 20;
  // Several of these lie one step outside a range: 50 and 100 around the numbers, @ and [ around
  // the capitals, the backquote and { around the small letters. Spaces are not trimmed away, and
  // the \r would end the name field of the head too early.
  for (const char* id : {"", "5", "50", "100", "5A", "9!", "9@", "9[", "9`", "9{", "A9", "9AA", " 51", "5 1", "51\r"}) {
    dialogs.Clear();
    // Cleared in each round, so an empty log means that this ID did not open the port.
    simulator->Printer().Log().Clear();
    EXPECT_FALSE(Download(PatternBytes(100), nullptr, QStringLiteral("arial.ttf"), QLatin1String(id))) << id;
    EXPECT_TRUE(simulator->Printer().Log().Events().isEmpty()) << id << ": the port was opened";
    EXPECT_TRUE(ownPort.writes.isEmpty()) << id;
    EXPECT_EQ(BoxTexts(), QStringList{"<Lang_Err_DplFontId>"}) << id;
    EXPECT_EQ(controls.caption, QStringLiteral("<FormDownloadFont_btnDownload>")) << id;
  }
  for (const char* id : {"51", "99", "9A", "9Z", "9a", "9z"}) {
    dialogs.Clear();
    ASSERT_TRUE(Download(PatternBytes(100), nullptr, QStringLiteral("arial.ttf"), QLatin1String(id))) << id;
    ASSERT_TRUE(Received().Last("dpl_font"));
    // The tag is compared letter for letter, so 9A and 9a have to arrive as two different IDs.
    EXPECT_EQ(Received().Last("dpl_font")->tag, QByteArray(id));
  }
}

// --- inner font ---

class InnerFont : public SimWorld {
 protected:
  // Presses the inner font button with a file just written and returns what Finished reported.
  bool Download(const QByteArray& font) {
    const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("inner.bin"), font);
    return Run(flow, [&] { flow.Button47Click(path, controls); });
  }
  InnerFontDownload flow{ContextEnv()};
};

// The line fails under the second and last chunk: the failure is said once,
// never as a success, and the printer is not reset onto a font it does not
// hold whole. A flood after that chunk's whole answer leaves a font sent.
class InnerFontLineFaults : public InnerFont, public ::testing::WithParamInterface<testenv::LineFault> {};

TEST_P(InnerFontLineFaults, SayTheFailureOnceAndResetNothing) {
  // A fault that strikes only after the whole answer leaves the font fully acknowledged, so
  // success is expected; the other faults have to end as a failure.
  const bool sent = GetParam().afterTheAnswer;
  Received().SetPackLength(4096);
  // The fault waits for the start of the second chunk. With chunks of 4096 bytes, a font of 5000
  // goes as 4096 and 904, and the second offset is 4096, lowest byte first.
  QByteArray second = QByteArrayLiteral("\"font_download\"\r\n");
  second += QByteArray::fromHex("00100000");  // the chunk's offset, 4096
  testenv::ArmAtQuestion(*simulator, GetParam(), second);
  EXPECT_EQ(Download(PatternBytes(5000)), sent);
  EXPECT_EQ(BoxTexts(),
            QStringList{sent ? QStringLiteral("<_DownloadSuccess>") : QStringLiteral("<FormDownloadFont_ErrIO>")});
  // The reset has to follow success exactly: sent after a whole font, absent after a broken one.
  EXPECT_EQ(testenv::TakeFrameTexts(simulator->Log()).contains(QStringLiteral("do reset_printer")), sent);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, InnerFontLineFaults, ::testing::ValuesIn(testenv::kLineFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InnerFont, GoesInAcknowledgedChunksThenResetsThePrinter) {
  Received().SetPackLength(4096);
  const QByteArray font = PatternBytes(5000);
  ASSERT_TRUE(Download(font)) << BoxTexts().join('|').toStdString();
  const std::optional<sim::ReceivedFile> file = Received().Last("font_download");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->complete) << "the reset ends it";
  EXPECT_EQ(file->data, font);
  EXPECT_EQ(file->packets, 2);
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
  // After the chunks 4096 and then 5000 bytes have gone, shown as 4/5 and 5/5. The positions below
  // count chunks and not bytes.
  EXPECT_EQ(controls.labels, QStringList({"4/5", "5/5"}));
  EXPECT_EQ(controls.positions, QList<int>({1, 2}));
  EXPECT_EQ(controls.maximum, 2);
  const QStringList frames = testenv::TakeFrameTexts(simulator->Log());
  ASSERT_FALSE(frames.isEmpty());
  // The chunk size has to be asked first because the split of the file depends on it.
  EXPECT_EQ(frames.first(), QStringLiteral("getval pack_length"));
  EXPECT_EQ(frames.last(), QStringLiteral("do reset_printer"));
  EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>"});
  EXPECT_EQ(controls.caption, QStringLiteral("<FormDownloadFont_btnDownload>"));
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// A flow that kept its own 4096-byte chunks would need three here.
TEST_F(InnerFont, TakesTheChunkSizeThePrinterStates) {
  Received().SetPackLength(8192);
  // With 8192 as the chunk size, 9000 bytes go as 8192 and 808.
  const QByteArray font = PatternBytes(9000);
  ASSERT_TRUE(Download(font)) << BoxTexts().join('|').toStdString();
  const std::optional<sim::ReceivedFile> file = Received().Last("font_download");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->data, font);
  EXPECT_EQ(file->packets, 2);
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
}

TEST_F(InnerFont, AShortChunkSizeAnswerMeans4096) {
  sim::TransferFaults faults;
  // Three bytes are too few for a 32-bit size, so the flow falls back to 4096 and sends 4096, 4096
  // and 808 bytes.
  faults.packLengthAnswer = QByteArray::fromHex("001000");
  Received().SetFaults(faults);
  ASSERT_TRUE(Download(PatternBytes(9000)));
  EXPECT_EQ(Received().Last("font_download")->packets, 3);
  EXPECT_EQ(flow.InnerFontChunkSize, 4096);
}

TEST_F(InnerFont, ARefusedOrMissingAcknowledgementStopsIt) {
  // Covers both ways an acknowledgement can go wrong: the printer refuses the chunk, or it says
  // nothing at all.
  for (const bool missing : {false, true}) {
    sim::TransferFaults faults;
    faults.rejectEachChunk = missing ? 0 : 1;
    faults.chunkAckMissing = missing;
    Received().SetFaults(faults);
    // The round before leaves the cancel caption on the button. Without this reset the second
    // press would only restore the row and test nothing.
    controls = {};
    dialogs.Clear();
    EXPECT_FALSE(Download(PatternBytes(5000)));
    EXPECT_EQ(BoxTexts(), QStringList{"<FormDownloadFont_ErrIO>"});
    EXPECT_FALSE(testenv::TakeFrameTexts(simulator->Log()).contains(QStringLiteral("do reset_printer")));
    EXPECT_EQ(controls.caption, QStringLiteral("<FormDownloadFont_btnDownloadCancel>"))
        << "the next press only resets it";
    EXPECT_EQ(simulator->OpenConnections(), 0);
  }
}

// Another transfer (the font library's worker) has the port: the button says
// it cannot start and neither talks on that port nor closes it.
TEST_F(InnerFont, ATransferRunningElsewhereKeepsItsPort) {
  // The test opens the port itself, in the role of the other transfer, and closes it at the end.
  // The inner block releases the slot before that.
  ASSERT_EQ(printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()), 0);
  {
    const TransferSlot library(transfer, QStringLiteral("fontlib"));
    ASSERT_TRUE(library.Held());
    // Drops whatever opening the port has logged, so frames found later could only come from the
    // refused download.
    simulator->Log().Clear();
    EXPECT_FALSE(Download(PatternBytes(5000)));
    EXPECT_EQ(BoxTexts(), QStringList{"<FormDownloadFont_ErrIO>"});
    EXPECT_TRUE(testenv::TakeFrameTexts(simulator->Log()).isEmpty());
    EXPECT_EQ(simulator->OpenConnections(), 1) << "the library's port stays open";
  }
  printer::PrtLibClosePort();
}

// Its sizes are 32-bit figures: a font of 2 GiB (a disk image picked by
// mistake) is refused before the port opens, where it used to be read whole
// and end in the success box after an empty chunk.
TEST_F(InnerFont, AFileOf2GiBIsRefusedBeforeThePortOpens) {
  const QString path = testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("huge.bin"), {});
  QFile sparse(path);
  // 2^31 is 2147483648, one more than a signed 32-bit number holds. The shift is done on a qint64
  // for the same reason, and resize gives the file its length without the test writing 2 GiB.
  ASSERT_TRUE(sparse.open(QIODevice::ReadWrite) && sparse.resize(qint64{1} << 31));
  sparse.close();
  simulator->Printer().Log().Clear();
  EXPECT_FALSE(Run(flow, [&] { flow.Button47Click(path, controls); }));
  EXPECT_EQ(BoxTexts(), QStringList{"<_E_MRS>"});
  EXPECT_TRUE(simulator->Printer().Log().Events().isEmpty()) << "the port was opened";
  EXPECT_EQ(simulator->OpenConnections(), 0);
  QFile::remove(path);
}

TEST_F(InnerFont, AMissingFileSendsNothing) {
  EXPECT_FALSE(Run(flow, [&] { flow.Button47Click(env.Root() + QStringLiteral("none.bin"), controls); }));
  EXPECT_EQ(BoxTexts(), QStringList{"<_Err_FileNotExist>"});
  EXPECT_TRUE(testenv::TakeFrameTexts(simulator->Log()).isEmpty());
}

// --- environment variables ---

QByteArray BlockText(const QByteArray& block) {
  // Skips the four checksum bytes in front and cuts the padding of NULs at the end. The NULs
  // between variables stay, so the separators can be compared.
  QByteArray text = block.mid(4);
  while (text.endsWith('\0')) text.chop(1);
  return text;
}

TEST(EnvVarBlock, KeepsOneNulBetweenTheFileAndTheTypedVariable) {
  testenv::TestEnv env;
  struct Case {
    const char* name;
    QByteArray file;
    QByteArray text;
  };
  // The lengths are given because the texts contain NULs, at which a plain literal would end: 3 +
  // 1 + 3 + 1 + 3 makes 11. In the third case the empty line must not leave a second NUL.
  const QList<Case> cases = {
      {"two lines", "A=1\nB=2", QByteArray("A=1\0B=2\0C=3", 11)},
      {"line end at the end", "A=1\r\nB=2\r\n", QByteArray("A=1\0B=2\0C=3", 11)},
      {"empty line at the end", "A=1\n\n", QByteArray("A=1\0C=3", 7)},
      {"empty file", "", "C=3"},
  };
  for (const Case& c : cases) {
    testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("env.txt"), c.file);
    QByteArray block;
    QString error;
    ASSERT_TRUE(LoadEnvVarFile(env.Root(), QStringLiteral("C=3"), &block, &error, kTestTexts)) << c.name;
    ASSERT_EQ(block.size(), kEnvVarBlockSize);
    EXPECT_EQ(BlockText(block), c.text) << c.name;
    // The checksum covers the whole text room including its padding, not only the text, and is
    // stored lowest byte first.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(block.constData()),
              core::Crc32Standard(reinterpret_cast<const std::uint8_t*>(block.constData()) + 4, kEnvVarTextRoom));
  }
}

TEST(EnvVarBlock, HeadCarriesTheBlocksCrcLengthAndType) {
  const QByteArray block(kEnvVarBlockSize, '\x5A');
  const QByteArray head = BuildEnvVarHead(block);
  ASSERT_EQ(head.size(), 76);
  const std::uint32_t crc = core::Crc32Standard(reinterpret_cast<const std::uint8_t*>(block.constData()), 65536);
  EXPECT_EQ(qFromLittleEndian<std::uint32_t>(head.constData()), crc);
  // Four length bytes, lowest first, give 0x00010000 or 65536, followed by the type byte 05. With
  // the checksum in front and 67 zero bytes behind, that is 4 + 4 + 1 + 67 = 76.
  EXPECT_EQ(head.mid(4, 5), QByteArray::fromHex("0000010005"));
  EXPECT_EQ(head.mid(9), QByteArray(67, '\0'));
}

TEST(EnvVarBlock, RefusesAMissingFileAndTextThatDoesNotFit) {
  testenv::TestEnv env;
  QByteArray block;
  QString error;
  EXPECT_FALSE(LoadEnvVarFile(env.Root(), QStringLiteral("C=3"), &block, &error, kTestTexts));
  EXPECT_EQ(error, QStringLiteral("<Lang_EnvVarFileNotExists><Lang_Word_Exclamation>"));
  // 65528 bytes of file and its NUL leave room for three typed bytes, not four.
  testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("env.txt"), QByteArray(65528, 'x'));
  EXPECT_TRUE(LoadEnvVarFile(env.Root(), QStringLiteral("C=3"), &block, &error, kTestTexts));
  // 65528 + 1 + 3 is 65532, which fills the room to its last byte and leaves no padding.
  EXPECT_EQ(BlockText(block).size(), kEnvVarTextRoom);
  EXPECT_FALSE(LoadEnvVarFile(env.Root(), QStringLiteral("C=30"), &block, &error, kTestTexts));
  EXPECT_EQ(error, QStringLiteral("<Lang_EnvVarTooLong><Lang_Word_Exclamation>"));
  // The ANSI code page here (Windows-1252) holds "é" but not "ł".
  testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("env.txt"), "A=1");
  EXPECT_TRUE(LoadEnvVarFile(env.Root(), QStringLiteral("C=\u00e9"), &block, &error, kTestTexts));
  // The accented letter takes a single byte, E9, so the text has 7 bytes; in UTF-8 it would take
  // two.
  EXPECT_EQ(BlockText(block), QByteArray("A=1\0C=\xE9", 7));
  EXPECT_FALSE(LoadEnvVarFile(env.Root(), QStringLiteral("C=\u0142"), &block, &error, kTestTexts));
  EXPECT_EQ(error, QStringLiteral("<Lang_Err_TextNotInCodePage>"));
}

class EnvVars : public SimWorld {
 protected:
  // Writes the same two-line file each time, so the outcome depends on the typed text and the
  // faults set. The exchange is local to the call, which works because Run returns after Finished
  // has been seen or the pump has given up.
  bool Send(const QString& text) {
    testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("env.txt"), "A=1\nB=2\n");
    EnvVarDownload exchange(port, env.Root(), ContextEnv());
    return Run(exchange, [&] { exchange.btnEnvVarClick(text); });
  }
  // Declared before the link built on it, so the device is destroyed after the link.
  printer::PrinterDevice device;
  DevicePortLink port{device, true};
};

TEST_F(EnvVars, TheBlockGoesThroughTheDfuEntry) {
  // The spaces around the typed text are trimmed: the printer receives C=3 behind the two
  // variables of the file.
  ASSERT_TRUE(Send(QStringLiteral("  C=3 "))) << BoxTexts().join('|').toStdString();
  const std::optional<sim::ReceivedFile> file = Received().Last("env_vars");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->complete);
  EXPECT_EQ(sim::EnvVariables(file->data), QList<QByteArray>({"A=1", "B=2", "C=3"}));
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
  EXPECT_EQ(BoxTexts(), QStringList{"<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>"});
  EXPECT_EQ(dialogs.Messages().back().icon, platform::MsgIcon::Information);
  EXPECT_EQ(dialogs.Messages().back().title, "<_MSG_Title_Message>");
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// The exchange pauses with the port open (the head's answer, the block's
// result): another open meanwhile is refused, so nothing breaks into it.
TEST_F(EnvVars, NoOtherWorkTakesThePortWhileTheExchangePauses) {
  QList<int> opensDuringPauses;
  downloads::ScopedPauseHook probe{core::Context().Get<downloads::StepPauseHook>(), [&](int ms) {
    clock.Advance(ms);
    printer::Session& session = printer::CurrentSession();
    // Each pause tries a real open on the same session and keeps its status; the checks wait until
    // the exchange is over.
    opensDuringPauses << printer::PrtLibOpenPort(session, session.PortDescriptor());
    return 0;
  }};
  ASSERT_TRUE(Send(QStringLiteral("C=3"))) << BoxTexts().join('|').toStdString();
  // Without a recorded pause the loop below would check nothing and still pass.
  ASSERT_FALSE(opensDuringPauses.isEmpty());
  for (int status : opensDuringPauses) EXPECT_EQ(status, printer::PortHeldByTransfer);
  EXPECT_FALSE(printer::CurrentSession().PortHeld()) << "given back at the end";
}

// While a flow's steps run (between its pauses) the port is still its own:
// another thread's open would land between two of its packets.
TEST_F(EnvVars, OtherThreadsAreRefusedThePortWhileTheFlowsStepsRun) {
  printer::Session& session = printer::CurrentSession();
  // The thread is joined before the status is read, so there is no race on it, and the caller
  // waits until the attempt is over.
  const auto openElsewhere = [&session] {
    std::int32_t status = 0;
    std::thread([&] { status = printer::PrtLibOpenPort(session, session.PortDescriptor()); }).join();
    return status;
  };
  // Starts at 0, the status of a successful open, so the test fails if the body never gets as far
  // as its attempt.
  std::int32_t duringSteps = 0;
  // The coroutine uses the captures stored in this lambda object, so the lambda is a named local
  // that outlives the steps; a temporary would leave them dangling.
  const auto body = [&]() -> Steps {
    co_yield 0;
    duringSteps = openElsewhere();
  };
  Steps held = HoldingTheCurrentPort(body(), [] { return true; });
  // Each Resume runs up to the next pause; the open is tried in the step after the yield, and the
  // loop ends when the body is done.
  while (held.Resume()) {
  }
  EXPECT_EQ(duringSteps, printer::PortHeldByTransfer);
  EXPECT_EQ(openElsewhere(), 0) << "given back at the end";
}

// The boot loader's result byte: 0 took the block, any other refused it.
TEST_F(EnvVars, SucceedsOnlyWhenThePrinterTakesTheBlock) {
  struct Case {
    const char* name;
    bool answered;
    int result;  // -1: the simulated printer's own verdict
  };
  // The block arrives whole in all three cases, so only the printer's answer can decide. 1 and FF
  // show that success is not tied to one special failure value.
  for (const Case& c : {Case{"no answer", false, -1}, Case{"refused", true, 1}, Case{"refused FF", true, 0xFF}}) {
    sim::TransferFaults faults;
    faults.dfuBodyAnswered = c.answered;
    faults.dfuResult = c.result;
    Received().SetFaults(faults);
    dialogs.Clear();
    EXPECT_FALSE(Send(QStringLiteral("C=3"))) << c.name;
    EXPECT_TRUE(Received().Last("env_vars")->complete) << c.name << ": the block arrived";
    EXPECT_EQ(BoxTexts(), QStringList{"<Lang_Word_Download><Lang_Word_fail><Lang_Word_Exclamation>"}) << c.name;
    EXPECT_EQ(simulator->OpenConnections(), 0) << c.name;
  }
}

TEST_F(EnvVars, WithoutAHeadAnswerTheBlockIsNotSent) {
  sim::TransferFaults faults;
  faults.dfuHeadAnswered = false;
  Received().SetFaults(faults);
  EXPECT_FALSE(Send(QStringLiteral("C=3")));
  EXPECT_TRUE(BoxTexts().isEmpty());
  // The transfer is on record with no data, so the head arrived and the block did not follow. The
  // flow ends without a box.
  EXPECT_TRUE(Received().Last("env_vars")->data.isEmpty());
}

// A typed character the code page lacks is said, and the printer gets nothing
// rather than a variable holding '?'.
TEST_F(EnvVars, ATextTheCodePageCannotCarrySendsNothing) {
  // The code page holds the third letter, U+00F3, but not U+0141 or U+017A, so one unsupported
  // character is enough to refuse the whole text.
  EXPECT_FALSE(Send(QStringLiteral("CITY=\u0141\u00f3d\u017a")));
  EXPECT_EQ(BoxTexts(), QStringList{"<Lang_Err_TextNotInCodePage>"});
  EXPECT_TRUE(testenv::TakeFrameTexts(simulator->Log()).isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(EnvVars, AnEmptyEditSendsNothing) {
  testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("env.txt"), "A=1\n");
  EnvVarDownload exchange(port, env.Root(), ContextEnv());
  // Text made of spaces counts as empty once trimmed. The exchange never starts, so the result is
  // checked directly without pumping for Finished.
  exchange.btnEnvVarClick(QStringLiteral("   "));
  EXPECT_FALSE(exchange.Running());
  EXPECT_EQ(BoxTexts(), QStringList{"<Lang_EnvVarIsEmpty>"});
  EXPECT_TRUE(testenv::TakeFrameTexts(simulator->Log()).isEmpty());
}

}  // namespace
