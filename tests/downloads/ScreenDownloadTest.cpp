// The firmware page's two-stage downloads end to end against the simulated
// printer on virtual time: every kind in both protocols arrives whole, is
// finished by its own command and installed while the printer reports its
// progress (whole, split, two reports in one read, late); the faults, hostile
// install reports and a connection reset by the finishing command end the
// download with its box, within its limits, the port closed and the window
// unlocked.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTimer>
#include <QtEndian>

#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "downloads/ScreenDownloadFlow.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"
#include "support/FrameText.h"
#include "support/SimDevice.h"
#include "support/TestEnv.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "RecordingViews.h"
#include "SimFlowWorld.h"

namespace {

using namespace downloads;
using Shape = sim::InstallSetup::Shape;

// Stands in for the language file: a key comes back in angle brackets, so a box or caption shows
// which key was asked for. The three progress texts need their placeholders to show the numbers,
// so "UInfo" gives "UInfo {0}/{1}" and reads "UInfo 4/4" once filled in.
QString ScreenText(const QString& key) {
  if (key == QLatin1String("UInfo") || key == QLatin1String("UInfo1") || key == QLatin1String("ProgressInfo"))
    return key + QStringLiteral(" {0}/{1}");
  return u'<' + key + u'>';
}

class ScreenDownloadWorld : public SimFlowWorld {
 protected:
  // The protocol mode is 2 for the text protocol and 1 for the binary one, here and in the case
  // tables below. The pack length is set after PlugIn, since Received() belongs to the simulated
  // printer.
  void Start(int protocolMode, const QString& model = QStringLiteral("Halvo H3")) {
    PlugIn(model, protocolMode, testenv::ModelPersonality(model));
    Received().SetPackLength(4096);
  }

  // The request as the window makes it, with the selected model.
  bool Click(ScreenDownloadRequest request) {
    // The request is taken by value and its model filled in here, so the cases can leave that
    // field out. A test that calls the flow directly has to set it itself.
    request.model = ContextProfile();
    return UntilFinished(flow, [&] { flow.Button4Click(request, view); });
  }

  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    return testenv::TestEnv::WriteFile(env.Root() + name, bytes);
  }

  // Writes a real picture, because a logo is decoded and converted on its way and pattern bytes
  // would not do. QImage picks the file format from the name's suffix.
  QString WriteLogo(const QString& name) const {
    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 90));
    const QString path = env.Root() + name;
    picture.save(path);
    return path;
  }

  // The frames exchanged with the printer, for failure messages. Streamed into an assertion, it is
  // evaluated only when that assertion fails.
  std::string Trace() { return testenv::TakeFrameTexts(simulator->Log()).join('\n').toStdString(); }

  // No program environment: the port kinds in use are not known.
  ScreenDownloadFlow flow{ContextEnv([](const QString& key) { return ScreenText(key); }), nullptr};
  RecordingScreenView view;
};

struct ScreenKindCase {
  // Type 1 is the logo, which takes a picture and an id. The file type tells apart the three kinds
  // of type 0 and stays 0 for the other types.
  int downloadType;
  int fileType;
  int mode;
  const char* file;
  const char* storedKind;  // the kind the printer files it under
  // Not always the name on disk: the text protocol stores a logo under its id "7", the binary one
  // stores "Logo.png" as "logo.png", and the encryption file gets a fixed name in both.
  const char* storedName;
  const char* finish;      // the finishing command's words; empty: none
  bool reports;            // installed with progress reports
};

class ScreenKinds : public ScreenDownloadWorld, public ::testing::WithParamInterface<ScreenKindCase> {};

TEST_P(ScreenKinds, ArriveWholeAndAreInstalledByTheirOwnCommand) {
  const ScreenKindCase& c = GetParam();
  Start(c.mode);
  const bool logo = c.downloadType == 1;
  const QByteArray bytes = PatternBytes(5000);
  // The blanks around the id are deliberate: the text protocol must store the logo as "7". The
  // binary rows store the logo by its file name, so the id does not show there.
  ScreenDownloadRequest request{c.downloadType, c.fileType, {}, QStringLiteral(" 7 ")};
  request.path = logo ? WriteLogo(QString::fromLatin1(c.file)) : WriteFile(QString::fromLatin1(c.file), bytes);

  ASSERT_TRUE(Click(request)) << BoxTexts().join('|').toStdString() << Trace();

  const QList<sim::Installation> installed = Received().Installations();
  ASSERT_EQ(installed.size(), 1) << Trace();
  // The binary encryption row has an empty finishing command, yet exactly one installation is
  // still expected, with an empty command in it.
  EXPECT_EQ(installed[0].command, QByteArray(c.finish));
  EXPECT_EQ(installed[0].file.kind, QByteArray(c.storedKind));
  EXPECT_EQ(installed[0].file.name, QByteArray(c.storedName));
  if (logo) {
    EXPECT_TRUE(installed[0].file.data.startsWith("BM")) << "the logo goes as its BMP";
    EXPECT_FALSE(QFile::exists(platform::paths::TempDir() + QStringLiteral("logo.bmp")))
        << "the temporary BMP is removed";
  } else {
    EXPECT_EQ(installed[0].file.data, bytes);
  }
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
  // A kind without progress reports has no install positions, and its success box is worded
  // differently. For the others the last position must equal the maximum, so a download that
  // claims success before the install is complete fails here.
  if (c.reports) {
    EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>\n"});
    ASSERT_FALSE(view.installPositions.isEmpty());
    EXPECT_EQ(view.installPositions.last(), view.installMax);
  } else {
    EXPECT_EQ(BoxTexts(), QStringList{"[<cmbDFUType_Item5>]<_DownloadSuccess><Lang_All_00210081_14>"});
    EXPECT_TRUE(view.installPositions.isEmpty());
  }
  if (c.mode == 1) {
    EXPECT_EQ(view.plainTransferTexts, QStringList{"<Lang_Word_Waiting>"}) << "once the start is accepted";
  }
  // Success resets the page exactly once. The reset leaves another caption than the "<msgDL>"
  // which the fault tests expect, so the two endings can be told apart.
  EXPECT_EQ(view.resets, 1);
  EXPECT_FALSE(view.locked);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// Seven text rows and six binary ones. The same file can end differently in the two: "lab.bin"
// finishes without reports over the text protocol, while over the binary one it is stored as
// "application" without a name, finished by the command of the resources file and reported on.
INSTANTIATE_TEST_SUITE_P(
    BothProtocols, ScreenKinds,
    ::testing::Values(
        ScreenKindCase{0, 0, 2, "scr.img", "lcd_firmware", "scr.img", "lcd_firmware", true},
        ScreenKindCase{0, 1, 2, "res.bin", "lcd_resources", "res.bin", "lcd_resources", true},
        ScreenKindCase{0, 2, 2, "lab.bin", "labeller_firmware", "lab.bin", "labeller_firmware", false},
        ScreenKindCase{1, 0, 2, "logo.png", "lcd_logo", "7", "update_lcd_logo", true},
        // The text protocol sends a logo by its id: its file name may hold anything.
        ScreenKindCase{1, 0, 2, "logo,1.png", "lcd_logo", "7", "update_lcd_logo", true},
        ScreenKindCase{2, 0, 2, "tag.bin", "rfid_firmware", "tag.bin", "rfid_update rfid_firmware", true},
        ScreenKindCase{3, 0, 2, "enc.docx", "encryption", "decryption_config", "update_lcd_logo", true},
        ScreenKindCase{0, 0, 1, "scr.img", "lcd_firmfile", "scr.img", "lcd_update lcd_firmfile", true},
        ScreenKindCase{0, 1, 1, "res.bin", "lcd_resources", "res.bin", "lcd_update lcd_resources", true},
        ScreenKindCase{0, 2, 1, "lab.bin", "application", "", "lcd_update lcd_resources", true},
        ScreenKindCase{1, 0, 1, "Logo.png", "lcd_logo", "logo.png", "lcd_update lcd_logo", true},
        ScreenKindCase{2, 0, 1, "tag.bin", "rfid_firmware", "tag.bin", "rfid_update rfid_firmware", true},
        ScreenKindCase{3, 0, 1, "enc.docx", "encryption", "decryption_config", "", true}));

// The slow rows wait 20 seconds for the first report and 15 between the others. Five reports then
// take 20 + 4 × 15 = 80 seconds: longer than the minute allowed without an advance, but within the
// 120 seconds allowed overall. They would fail if the minute were not started afresh by each
// advance.
struct ShapeCase {
  int mode;
  Shape shape;
  int firstDelayMs;
  int periodMs;
};

class ReportShapes : public ScreenDownloadWorld, public ::testing::WithParamInterface<ShapeCase> {};

// However the line cuts or joins the reports, each is taken whole and once.
TEST_P(ReportShapes, EveryReportIsReadWholeAndOnce) {
  const ShapeCase& c = GetParam();
  Start(c.mode);
  sim::InstallSetup setup;
  setup.steps = 4;
  setup.shape = c.shape;
  setup.firstDelayMs = c.firstDelayMs;
  setup.periodMs = c.periodMs;
  Received().SetInstallSetup(setup);
  // 8192 bytes are 8 KiB, which in four steps makes 2 KiB a step. The binary protocol counts in
  // these KiB, the text protocol in the steps themselves.
  const ScreenDownloadRequest request{0, 1, WriteFile(QStringLiteral("res.bin"), PatternBytes(8192)), {}};
  ASSERT_TRUE(Click(request)) << BoxTexts().join('|').toStdString() << Trace();
  if (c.mode == 2) {
    EXPECT_EQ(view.installMax, 4);
    // The text protocol's first report is the total and sets the maximum of 4, so it is no
    // position. The binary reports carry no total: the maximum comes from the file, and the first
    // report shows as position 0.
    EXPECT_EQ(view.installPositions, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(view.installText, QStringLiteral("UInfo 4/4"));
  } else {
    EXPECT_EQ(view.installMax, 8) << "the file's KiB";
    EXPECT_EQ(view.installPositions, (QList<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(view.installText, QStringLiteral("UInfo1 8/8"));
  }
  EXPECT_EQ(BoxTexts(), QStringList{"<_DownloadSuccess>\n"});
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReportShapes,
                         ::testing::Values(ShapeCase{2, Shape::Whole, 100, 200}, ShapeCase{2, Shape::Split, 100, 200},
                                           ShapeCase{2, Shape::Merged, 100, 200},
                                           ShapeCase{2, Shape::Whole, 20000, 15000},
                                           ShapeCase{1, Shape::Whole, 100, 200}, ShapeCase{1, Shape::Split, 100, 200},
                                           ShapeCase{1, Shape::Merged, 100, 200},
                                           ShapeCase{1, Shape::Split, 20000, 15000}));

struct FaultCase {
  // Becomes the end of the test's name in GoogleTest, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  int mode;
  // Called after the printer is plugged in and before the click, because it changes the receiver
  // that Start has set up.
  std::function<void(sim::TransferReceiver&)> arrange;
  const char* box;
  // When set, the download ends within this window of virtual seconds after the click.
  int fromSeconds = 0;
  // Zero leaves the duration unchecked. With 60 and 66 the download must last at least 60000 ms
  // and less than 66000 ms, the sending of the file included.
  int untilSeconds = 0;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FaultCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ScreenFaults : public ScreenDownloadWorld, public ::testing::WithParamInterface<FaultCase> {};

// Every fault ends the download: its box, the port closed, the window unlocked.
TEST_P(ScreenFaults, EndWithThePortClosedAndTheWindowUnlocked) {
  const FaultCase& c = GetParam();
  Start(c.mode);
  c.arrange(Received());
  const ScreenDownloadRequest request{0, 0, WriteFile(QStringLiteral("scr.img"), PatternBytes(3000)), {}};
  // Both readings are unsigned 32-bit ticks, so their difference stays right even if the counter
  // wraps in between.
  const std::uint32_t start = clock.TickCount();
  EXPECT_FALSE(Click(request)) << Trace();
  const std::uint32_t elapsed = clock.TickCount() - start;
  // The whole list is compared, so a second box for the same fault fails as well.
  EXPECT_EQ(BoxTexts(), QStringList{QString::fromLatin1(c.box)}) << Trace();
  EXPECT_FALSE(view.locked);
  EXPECT_EQ(view.caption, QStringLiteral("<msgDL>"));
  EXPECT_FALSE(view.transferShown);
  EXPECT_FALSE(view.installShown);
  EXPECT_EQ(simulator->OpenConnections(), 0);
  if (c.untilSeconds > 0) {
    EXPECT_GE(elapsed, c.fromSeconds * 1000u);
    EXPECT_LT(elapsed, c.untilSeconds * 1000u);
  }
}

// Counts reports, not progress: in the text protocol the first one is the total. So 0 means no
// word at all, 1 the total alone, and 2 the total and one count.
sim::InstallSetup Silent(int reports) {
  sim::InstallSetup setup;
  setup.stopAfter = reports;
  return setup;
}

// A printer whose install reports are these.
std::function<void(sim::TransferReceiver&)> Reports(const QList<QByteArray>& script) {
  // Captures the script by copy, as the function is kept in the case table and runs long after the
  // argument is gone.
  return [script](sim::TransferReceiver& r) {
    sim::InstallSetup setup;
    setup.script = script;
    r.SetInstallSetup(setup);
  };
}

std::function<void(sim::TransferReceiver&)> Installing(const std::function<void(sim::InstallSetup&)>& change) {
  // Each run starts from a default setup and applies the change to it, so a row states only what
  // differs. The change is copied for the same reason as the script above.
  return [change](sim::TransferReceiver& r) {
    sim::InstallSetup setup;
    change(setup);
    r.SetInstallSetup(setup);
  };
}

// A text report: four bytes, lowest first, so 5 becomes 05 00 00 00. In a script the first one is
// the total. The counts 3, 1, 4 thus announce a total of 3, advance to 1 and then overshoot it,
// while 5, 1, 2, 1 stays within its total but steps back.
QByteArray Count(std::uint32_t value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// A binary report: the answer mark, the KiB installed, the status.
QByteArray Binary(std::uint32_t kib, char status, const QByteArray& mark = QByteArray("\x1B\x1C\x26\0", 4)) {
  // Four bytes of mark, four of count and one of status make nine, filled up with zeros to twelve.
  // The default mark ends in a zero byte, hence its explicit length. The "OK\r\n" used in its
  // place is also four bytes long, so only the mark is wrong and the fields keep their places.
  return (mark + Count(kib) + status).leftJustified(12, '\0');
}

// Three boxes separate the ways an install can drag on. Silence gives NoReport; traffic that does
// not advance the count for a minute gives Stalled; steady progress past 120 seconds gives
// TooLong. One byte every 59 seconds is never silent for a full minute, but a count needs four of
// them, so it ends as Stalled.
INSTANTIATE_TEST_SUITE_P(
    Faults, ScreenFaults,
    ::testing::Values(
        FaultCase{"TextSilentAfterTotal", 2, [](sim::TransferReceiver& r) { r.SetInstallSetup(Silent(1)); },
                  "<msgInstallNoReport>"},
        FaultCase{"TextNeverReports", 2, [](sim::TransferReceiver& r) { r.SetInstallSetup(Silent(0)); },
                  "<msgInstallNoReport>"},
        FaultCase{"BinarySilentMidway", 1, [](sim::TransferReceiver& r) { r.SetInstallSetup(Silent(2)); },
                  "<msgInstallNoReport>"},
        FaultCase{"BinaryInstallFails", 1,
                  [](sim::TransferReceiver& r) {
                    sim::InstallSetup setup;
                    setup.failAt = 2;
                    r.SetInstallSetup(setup);
                  },
                  "<FormDownloadFont_ErrIO>"},
        FaultCase{"TextBlockUnanswered", 2,
                  [](sim::TransferReceiver& r) {
                    // No answer comes to the chosen block, so the download fails while the file is
                    // still being sent and no install stage begins.
                    sim::TransferFaults faults;
                    faults.blockAck = sim::TransferFaults::Ack::Missing;
                    faults.faultyBlock = 1;
                    r.SetFaults(faults);
                  },
                  "<FormDownloadFont_ErrIO>"},
        FaultCase{"TextBlockWrongSum", 2,
                  [](sim::TransferReceiver& r) {
                    sim::TransferFaults faults;
                    faults.blockAck = sim::TransferFaults::Ack::WrongSum;
                    r.SetFaults(faults);
                  },
                  "<_Err_CheckSum>"},
        FaultCase{"BinaryChunkRefused", 1,
                  [](sim::TransferReceiver& r) {
                    sim::TransferFaults faults;
                    faults.rejectEachChunk = 1;
                    r.SetFaults(faults);
                  },
                  "<FormDownloadFont_ErrIO>"},
        FaultCase{"BinaryChunkUnanswered", 1,
                  [](sim::TransferReceiver& r) {
                    sim::TransferFaults faults;
                    faults.chunkAckMissing = true;
                    r.SetFaults(faults);
                  },
                  "<FormDownloadFont_ErrIO>"},
        // Printers that report without finishing: only a report that advances
        // the install keeps it alive, for a minute.
        FaultCase{"TextCountStuckAtFive", 2,
                  Installing([](sim::InstallSetup& s) {
                    // Six reports are the total and the counts 1 to 5, so the count stays at 5 of
                    // 10. Repeating the last one keeps the line busy, which makes this a stall and
                    // not a silence.
                    s.steps = 10;
                    s.stopAfter = 6;
                    s.repeatLast = true;
                  }),
                  "<msgInstallStalled>", 60, 66},
        FaultCase{"BinaryBusyForever", 1,
                  Installing([](sim::InstallSetup& s) {
                    s.stopAfter = 2;
                    s.repeatLast = true;
                  }),
                  "<msgInstallStalled>", 60, 66},
        FaultCase{"TextOneByteAMinute", 2, Installing([](sim::InstallSetup& s) { s.bytePeriodMs = 59000; }),
                  "<msgInstallStalled>", 60, 66},
        FaultCase{"TextAdvancingPastTheOverallLimit", 2,
                  Installing([](sim::InstallSetup& s) {
                    // A count every 30 seconds always advances within the minute, and 100 steps
                    // would take 3000 seconds, so only the overall limit can end this one.
                    s.steps = 100;
                    s.periodMs = 30000;
                  }),
                  "<msgInstallTooLong>", 120, 126},
        // Bytes that are no reports of the form, and counts out of order.
        FaultCase{"TextOkAnswers", 2, Reports({"OK", "OK", "OK", "OK"}), "<msgInstallBadReport>"},
        FaultCase{"TextTotalOfNothing", 2, Reports({Count(0), Count(0)}), "<msgInstallBadReport>"},
        FaultCase{"TextCountBeyondTheTotal", 2, Reports({Count(3), Count(1), Count(4)}), "<msgInstallBadReport>"},
        FaultCase{"TextCountsBackwards", 2, Reports({Count(5), Count(1), Count(2), Count(1)}),
                  "<msgInstallBadReport>"},
        FaultCase{"BinaryCountsBackwards", 1, Reports({Binary(0, 1), Binary(2, 1), Binary(1, 1)}),
                  "<msgInstallBadReport>"},
        FaultCase{"BinaryWithoutTheAnswerMark", 1, Reports({Binary(0, 1, "OK\r\n"), Binary(3, 0, "OK\r\n")}),
                  "<msgInstallBadReport>"},
        // A dead connection is no silence: the stage ends with the port's error at once.
        FaultCase{"TextConnectionResetByTheFinishingCommand", 2,
                  Installing([](sim::InstallSetup& s) { s.resetOnFinish = true; }), "<_Err_ReadData>:7009", 0, 10},
        FaultCase{"BinaryConnectionResetByTheFinishingCommand", 1,
                  Installing([](sim::InstallSetup& s) { s.resetOnFinish = true; }), "<_Err_ReadData>:7009", 0, 10}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenDownloadWorld, ThePrinterGivesUpOnlyAfterTheSilenceLimit) {
  Start(2);
  // The limit runs from the last report, not from the click. The file is just 100 bytes, so
  // sending it adds little and the window can be as narrow as two seconds.
  Received().SetInstallSetup(Silent(2));  // the total and one count
  const ScreenDownloadRequest request{0, 0, WriteFile(QStringLiteral("scr.img"), PatternBytes(100)), {}};
  const std::uint32_t start = clock.TickCount();
  EXPECT_FALSE(Click(request));
  const std::uint32_t elapsed = clock.TickCount() - start;
  EXPECT_GE(elapsed, 60000u);
  EXPECT_LT(elapsed, 62000u);
  EXPECT_EQ(view.installPositions, QList<int>{1});
}

TEST_F(ScreenDownloadWorld, AStartThePrinterDoesNotAcceptEndsBeforeAnyPiece) {
  Start(2);
  // Replaces the simulated printer's own answer to the start command. With "NG" in reply the flow
  // must stop there, so no installation is recorded.
  simulator->Printer().Handlers().On(sim::FrameKind::TextCommand, "do", "download", [](sim::SimContext& ctx) {
    ctx.Reply("NG");
  });
  const ScreenDownloadRequest request{2, 0, WriteFile(QStringLiteral("tag.bin"), PatternBytes(100)), {}};
  EXPECT_FALSE(Click(request));
  EXPECT_EQ(BoxTexts(), QStringList{"<msgPNR>"});
  EXPECT_TRUE(Received().Installations().isEmpty());
  EXPECT_FALSE(view.locked);
  EXPECT_EQ(view.caption, QStringLiteral("<msgDL>"));
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(ScreenDownloadWorld, TheStopButtonEndsTheInstallWait) {
  Start(2);
  // With the total as its only report the printer leaves the flow waiting, which gives the second
  // press an install stage to interrupt.
  Received().SetInstallSetup(Silent(1));
  const ScreenDownloadRequest request{0, 0, WriteFile(QStringLiteral("scr.img"), PatternBytes(2000)), {},
                                      ContextProfile()};
  bool finished = false;
  QObject::connect(&flow, &ScreenDownloadFlow::Finished, [&](bool) { finished = true; });
  // The user presses the button again once the printer reports its total.
  bool stopped = false;
  view.installShownHook = [&] {
    // The hook runs inside the flow's own call to ShowInstall. The zero timer puts the press off
    // until that call has returned, as a real click would come, and with the flow as context it is
    // dropped if the flow is gone.
    QTimer::singleShot(0, &flow, [&] {
      EXPECT_EQ(view.caption, QStringLiteral("<msgCC>"));
      EXPECT_TRUE(view.locked);
      // The same button starts and stops: pressed while the flow runs, it cancels instead of
      // sending the file again.
      flow.Button4Click(request, view);
      stopped = true;
    });
  };
  flow.Button4Click(request, view);
  // Waits for either flag, so a download that ends by itself shows up as a missing stop and not as
  // a timeout.
  ASSERT_TRUE(PumpUntil([&] { return stopped || finished; }));
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(flow.Running());
  EXPECT_EQ(view.caption, QStringLiteral("<msgDL>"));
  EXPECT_FALSE(view.locked);
  EXPECT_TRUE(view.eraseVisible);
  // Stopping is the user's own choice, so unlike a fault it shows no box.
  EXPECT_TRUE(BoxTexts().isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// An empty file: the start, no piece, no finishing command, then the reports.
TEST_F(ScreenDownloadWorld, RefusalsBeforeThePort) {
  Start(2);
  const QString file = WriteFile(QStringLiteral("scr.img"), PatternBytes(10));
  // A blank path is ignored without a box, as if nothing had been chosen. A blank logo id, a quote
  // in the id, a comma or tilde in the file name and characters beyond ASCII each have their box.
  const struct {
    ScreenDownloadRequest request;
    QStringList boxes;
  } cases[] = {
      {{0, 0, QStringLiteral("  "), {}}, {}},
      {{1, 0, WriteLogo(QStringLiteral("a.png")), QStringLiteral(" ")}, {"<mNID>"}},
      {{1, 0, WriteLogo(QStringLiteral("b.png")), QStringLiteral("a\"b")}, {"<msgFileNameUnsafe>"}},
      {{0, 0, WriteFile(QStringLiteral("a,b.img"), "x"), {}}, {"<msgFileNameUnsafe>"}},
      {{0, 0, WriteFile(QStringLiteral("a~b.img"), "x"), {}}, {"<msgFileNameUnsafe>"}},
      {{0, 0, WriteFile(QStringLiteral("a\u00e9\u4e2d.img"), "x"), {}}, {"<msgASCIIFileName>"}},
  };
  for (const auto& c : cases) {
    // Empties the recorded boxes, so that each case is compared with its own alone.
    dialogs.Clear();
    EXPECT_FALSE(Click(c.request));
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_FALSE(view.locked);
    EXPECT_EQ(view.caption, QStringLiteral("<msgDL>"));
  }
  EXPECT_TRUE(Received().Files().isEmpty());
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

TEST_F(ScreenDownloadWorld, ALogoIsErasedByItsId) {
  Start(2);
  // The erase is complete when the call returns: the checks follow at once, without running the
  // event loop. The id is trimmed from " 12 " to "12".
  flow.Button5Click(QStringLiteral(" 12 "));
  EXPECT_EQ(Received().ErasedLogos(), QList<QByteArray>{"12"});
  EXPECT_EQ(BoxTexts(), QStringList{"<msgDS>"});
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

// The page's erase while its own download waits for the printer is refused
// each time and never reaches the printer in the middle of the file.
TEST_F(ScreenDownloadWorld, AnEraseDuringTheDownloadIsRefused) {
  Start(2);
  const QByteArray bytes = PatternBytes(2000);
  const ScreenDownloadRequest request{0, 0, WriteFile(QStringLiteral("scr.img"), bytes), {}, ContextProfile()};
  bool pressed = false;
  view.installShownHook = [&] {
    QTimer::singleShot(0, &flow, [&] {
      // Pressed twice because one refusal must not clear the way for the next press.
      flow.Button5Click(QStringLiteral("12"));
      flow.Button5Click(QStringLiteral("12"));
      pressed = true;
    });
  };
  EXPECT_TRUE(Click(request)) << Trace();
  EXPECT_TRUE(pressed);
  // Filtered, because the download goes on to succeed and adds its own box to the list.
  EXPECT_EQ(BoxTexts().filter(QStringLiteral("<msgTransferRunning>")).size(), 2) << BoxTexts().join('|').toStdString();
  EXPECT_TRUE(Received().ErasedLogos().isEmpty());
  ASSERT_FALSE(Received().Installations().isEmpty());
  EXPECT_EQ(Received().Installations().last().file.data, bytes);
  EXPECT_EQ(simulator->OpenConnections(), 0);
}

}  // namespace
