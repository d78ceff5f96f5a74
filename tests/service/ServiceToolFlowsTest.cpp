// The calibration and test tools' exchanges at the simulated printer on
// virtual time: what the printer receives and keeps, the key download's
// packet, the slow bad-dot count, the configuration dump and the capture
// reader over the printer's streams.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>

#include "program/LanguageWorld.h"
#include "printer_io/CurrentPort.h"
#include "printer_io/KeyProtocol.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/TextCommands.h"
#include "service/CaptureFiles.h"
#include "service/CaptureReader.h"
#include "service/ServiceToolExchanges.h"

namespace {

using namespace service;

// Fixture for the exchanges. A test calls Start with a model and a protocol mode (2 in the
// text-protocol tests, 1 in the key-protocol ones), runs an exchange, then compares what it
// returned with three views of the simulator: the frames received, the values kept and the
// connections still open.
class ServiceToolFlows : public LanguageWorld {
 protected:
  QByteArray Kept(const char* key) { return sim->Printer().Text(key).value_or("<none>"); }
  // Each call rewrites the same printer.pub with size bytes of 0x3C, so only the newest key file
  // of a test exists.
  QString WriteKeyFile(int size) {
    const QString path = dir.path() + QStringLiteral("/printer.pub");
    testenv::TestEnv::WriteFile(path, QByteArray(size, '\x3C'));
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(ServiceToolFlows, CalibrationPressureAndArmValuesReachTheStore) {
  Start(QStringLiteral("Arvel A2"), 2);
  // An empty gap length is still sent: its frame ends right after the name's blank, and the
  // printer then keeps an empty value.
  EXPECT_EQ(SendAdvancedCalibration(QStringLiteral("40"), QString()), SendOutcome::Written);
  EXPECT_EQ(SendPressureCalibration(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("250")),
            SendOutcome::Written);
  // The mode is chosen by its caption in the current language, and the wire value counts from
  // zero: the third item goes out as 2.
  const ArmModeOutcome arm = SendArmMode(core::Language(), Text("lblArmMode_Item3"), QStringLiteral("1200"));
  EXPECT_TRUE(arm.opened);
  // armModeWritten is an optional: true means written, while an empty one means that no arm mode
  // was sent.
  EXPECT_EQ(arm.armModeWritten, true);
  EXPECT_TRUE(arm.blowTimeWritten);
  EXPECT_EQ(TakeFrames(), (QStringList{"setval calibration_paper_len 40", "setval calibration_gap_len ",
                                       "setval pressure_calibration 1,0,250", "setval arm_mode 2",
                                       "setval blow_time 1200"}));
  EXPECT_EQ(Kept("calibration_paper_len"), "40");
  EXPECT_EQ(Kept("calibration_gap_len"), "");
  EXPECT_EQ(Kept("pressure_calibration"), "1,0,250");
  EXPECT_EQ(Kept("arm_mode"), "2");
  EXPECT_EQ(Kept("blow_time"), "1200");
  // These exchanges open and close the port themselves, so no connection may be left after them.
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceToolFlows, ALabellerOfTheKeyProtocolKeepsItsArmSettingsAndAnUnknownModeSendsOnlyTheBlowTime) {
  Start(QStringLiteral("Elvot L1"), 1);
  // An empty caption matches no arm mode, so that value is skipped, yet the blow time after it
  // must still go out.
  const ArmModeOutcome arm = SendArmMode(core::Language(), QString(), QStringLiteral("300"));
  EXPECT_EQ(arm.armModeWritten, std::nullopt);
  EXPECT_EQ(TakeFrames(), QStringList{"setval blow_time 300"});
  EXPECT_EQ(Kept("blow_time"), "300");
}

TEST_F(ServiceToolFlows, FailedOpensAndWritesAreNoSuccess) {
  Start(QStringLiteral("Arvel A2"), 2);
  // Only writes containing this name fail. The port still opens here, which separates WriteFailed
  // from the NotOpened results below.
  sim->FailWritesContaining("pressure_calibration");
  EXPECT_EQ(SendPressureCalibration(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100")),
            SendOutcome::WriteFailed);
  sim->RefuseOpens(true);
  EXPECT_EQ(SendAdvancedCalibration(QStringLiteral("1"), QStringLiteral("2")), SendOutcome::NotOpened);
  EXPECT_FALSE(SendArmMode(core::Language(), Text("lblArmMode_Item1"), QStringLiteral("0")).opened);
  EXPECT_EQ(DownloadKeyFile(WriteKeyFile(10)), KeyDownload::NotOpened);
  // Four calls fail above but three boxes are expected, so the returned outcome, not the box, is
  // what tells a caller of each failure.
  EXPECT_EQ(ErrorBoxes().size(), 3);
  EXPECT_EQ(TakeFrames(), QStringList());
}

TEST_F(ServiceToolFlows, AKeyOf300BytesGoesBehindItsLengthAndIsTaken) {
  Start(QStringLiteral("Arvel A2"), 2);
  EXPECT_EQ(DownloadKeyFile(WriteKeyFile(300)), KeyDownload::Taken);
  const QList<sim::SimFrame> frames = sim->Log().Frames();
  // Command line, length and key must arrive as one frame. The test stops here otherwise, because
  // frames[0] is read next.
  ASSERT_EQ(frames.size(), 1);
  const QByteArray line = QByteArray::fromHex("1B1C2620563120") + "do \"rsa_key_download\"\r\n";
  EXPECT_TRUE(frames[0].bytes.startsWith(line));
  // The length follows directly on the line's CR LF, low byte first: 300 is 0x012C, so 2C comes
  // before 01.
  EXPECT_EQ(frames[0].bytes.mid(line.size(), 2), QByteArray::fromHex("2C01"));
  // The kept key is the 300 bytes alone; the two length bytes are not part of it.
  EXPECT_EQ(Kept("rsa_key"), QByteArray(300, '\x3C'));
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceToolFlows, AKeyOf65536BytesOrAMissingFileIsRefusedBeforeThePortOpens) {
  Start(QStringLiteral("Arvel A2"), 2);
  // 65536 is one more than the 16-bit length can hold, the largest being 65535.
  EXPECT_EQ(DownloadKeyFile(WriteKeyFile(65536)), KeyDownload::TooLarge);
  // A device that never ends is read only as far as the limit.
  EXPECT_EQ(DownloadKeyFile(QStringLiteral("/dev/zero")), KeyDownload::TooLarge);
  EXPECT_EQ(DownloadKeyFile(dir.path() + QStringLiteral("/missing.pub")), KeyDownload::Unreadable);
  EXPECT_EQ(DownloadKeyFile(QString()), KeyDownload::Unreadable);
  // An empty event log proves the order: the file is read and its size checked before the port is
  // touched.
  EXPECT_TRUE(sim->Log().Events().isEmpty()) << "the port was never opened";
}

TEST_F(ServiceToolFlows, AKeyThePrinterDoesNotAnswerIsRefusedAfterTwoSeconds) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::Faults late;
  // The reply comes at 5 s, well after the download has stopped waiting, so it counts as no
  // answer.
  late.lateReplyMs = 5000;
  sim->Printer().SetFaults(late);
  const std::uint64_t before = clock.ElapsedMs();
  EXPECT_EQ(DownloadKeyFile(WriteKeyFile(16)), KeyDownload::Refused);
  // The clock is virtual, so the bound is 2 s of simulated waiting plus 100 ms of slack.
  EXPECT_LE(clock.ElapsedMs() - before, 2100u);
}

TEST_F(ServiceToolFlows, BadDotsComeAfterTheHeadWasMeasured) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  // Two minutes of virtual time: longer than an ordinary reply takes, but inside the three-minute
  // limit of the next test.
  setup.badDotsDelayMs = 120000;
  sim->Printer().SetServiceTools(setup);
  sim->Printer().SetText("bad_dots", "7");
  const std::uint64_t before = clock.ElapsedMs();
  const BadDotsReply reply = ReadBadDots(nullptr);
  EXPECT_TRUE(reply.opened);
  EXPECT_EQ(reply.text, QStringLiteral("7"));
  // The two bounds belong together: the read must last until the count exists, and must return
  // within a second of it instead of using up its whole limit.
  EXPECT_GE(clock.ElapsedMs() - before, 120000u);
  EXPECT_LT(clock.ElapsedMs() - before, 121000u) << "the reply ends the wait";
  EXPECT_EQ(TakeFrames(), QStringList{"getval bad_dots"});
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceToolFlows, ABadDotWaitEndsAtThreeMinutesOrWhenCancelled) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  // 200 s lies beyond the 180 s limit, so the read gives up 20 s before the count would come and
  // returns an empty text.
  setup.badDotsDelayMs = 200000;
  sim->Printer().SetServiceTools(setup);
  std::uint64_t before = clock.ElapsedMs();
  EXPECT_EQ(ReadBadDots(nullptr).text, QString());
  EXPECT_NEAR(static_cast<double>(clock.ElapsedMs() - before), 180000.0, 100.0);
  // The flag is set before the call, so the read has to look at it before it sends the question.
  const std::atomic<bool> cancel{true};
  before = clock.ElapsedMs();
  // Drops the first read's question from the log; otherwise the empty list expected below would
  // fail on it.
  TakeFrames();
  EXPECT_EQ(ReadBadDots(&cancel).text, QString());
  EXPECT_LT(clock.ElapsedMs() - before, 100u);
  EXPECT_EQ(TakeFrames(), QStringList()) << "cancelled before the question: the head is not measured";
  EXPECT_EQ(sim->OpenConnections(), 0);
}

TEST_F(ServiceToolFlows, TheConfigurationDumpIsTheText) {
  Start(QStringLiteral("Arvel A2"), 2);
  const std::optional<QString> text = ReadConfigurationText();
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->startsWith(QStringLiteral("PRINTER CONFIGURATION\r\n"))) << text->toStdString();
  EXPECT_TRUE(text->contains(QStringLiteral("dpi: 203\r\n")));
  EXPECT_EQ(TakeFrames(), QStringList{"do disp_configuration"});
  EXPECT_EQ(sim->OpenConnections(), 0);
  sim->RefuseOpens(true);
  // A port that does not open gives no value at all, which differs from a dump with an empty text.
  EXPECT_EQ(ReadConfigurationText(), std::nullopt);
}

TEST_F(ServiceToolFlows, CodePageStepsSetThePageThenPrintInBothProtocols) {
  Start(QStringLiteral("Arvel A2"), 2);
  // Here the test opens the port before the steps and closes it at the end, unlike the exchanges
  // above that do both themselves.
  ASSERT_TRUE(core::Context().Get<printer::PrinterDevice>().OpenIfClosed(true));
  EXPECT_EQ(
      RunCodePageStep(std::uint8_t(core::Switches().paramZone), QStringLiteral("7 : CP850 : 850"), QStringLiteral("7")),
      CodePageStep::Sent);
  // This caption has no colon and the list value is empty, so there is nothing to set, and no page
  // is printed either: the frames below are the first step's alone.
  EXPECT_EQ(RunCodePageStep(std::uint8_t(core::Switches().paramZone), QStringLiteral("850"), QString()),
            CodePageStep::NothingSent);
  EXPECT_EQ(TakeFrames(), (QStringList{"setval code_page CP850", "do configguration_page"}));
  // The simulator records the code page in force at each print, so CP850 here shows that the page
  // was set before printing.
  EXPECT_EQ(sim->Printer().StoredFiles("config_prints"), QList<QByteArray>{"CP850"});
  core::Context().Get<printer::PrinterDevice>().CloseIfOpen(true);
}

TEST_F(ServiceToolFlows, KeyProtocolCodePageStepUnlocksOnlyInTheFactoryZone) {
  Start(QStringLiteral("Elvot L1"), 1, {QStringLiteral("-Factory")});
  // The factory switch must have selected zone 0, or the unlock expected below would not be due.
  ASSERT_EQ(core::Switches().paramZone, 0);
  ASSERT_TRUE(core::Context().Get<printer::PrinterDevice>().OpenIfClosed(true));
  EXPECT_EQ(RunCodePageStep(std::uint8_t(core::Switches().paramZone), QStringLiteral("Latin 1"), QStringLiteral("3")),
            CodePageStep::Sent);
  // The unlock has to come before the write to zone 0. The caption has no colon, so list value 3
  // is sent, low byte first as 0300.
  EXPECT_EQ(TakeFrames(), (QStringList{"do unlock_para", "setkey 0x0142/2=0300 z0", "do save_param_zone",
                                       "do configguration_page"}));
  EXPECT_EQ(sim->Printer().StoredFiles("config_prints"), QList<QByteArray>{"3"});
  core::Context().Get<printer::PrinterDevice>().CloseIfOpen(true);
}

// The page number goes out as the 16-bit key the configuration page writes,
// so the pages numbered past 255 (UTF-8 is 10000) reach the printer whole.
TEST_F(ServiceToolFlows, KeyProtocolCodePageStepWritesTheWholePageNumber) {
  Start(QStringLiteral("Elvot L1"), 1);
  ASSERT_TRUE(core::Context().Get<printer::PrinterDevice>().OpenIfClosed(true));
  // The key's two bytes go low byte first: 9 is 0x0009 and gives 0900, 4996 is 0x1384 and gives
  // 8413, 10000 is 0x2710 and gives 1027.
  const struct {
    const char* caption;
    const char* value;
    const char* frame;
  } steps[] = {{"9 : CP850 : CP_850", "9", "setkey 0x0142/2=0900 z1"},
               {"4996 : STAR_NORMAL : CP_STAR_NORMAL", "4996", "setkey 0x0142/2=8413 z1"},
               {"10000 : UTF-8 : CP_UTF8", "10000", "setkey 0x0142/2=1027 z1"}};
  QStringList frames;
  QList<QByteArray> printed;
  for (const auto& step : steps) {
    // Zone 1 is passed directly, and no unlock frame is expected with it.
    EXPECT_EQ(RunCodePageStep(1, QLatin1String(step.caption), QLatin1String(step.value)), CodePageStep::Sent);
    frames << QLatin1String(step.frame) << QStringLiteral("do save_param_zone")
           << QStringLiteral("do configguration_page");
    printed << step.value;
  }
  EXPECT_EQ(TakeFrames(), frames);
  EXPECT_EQ(sim->Printer().StoredFiles("config_prints"), printed);
  core::Context().Get<printer::PrinterDevice>().CloseIfOpen(true);
}

// The timeout is real time, not the virtual clock. Events are processed between checks, and the
// condition is tested once more at the end, so one met just at the deadline still counts.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return condition();
}

TEST_F(ServiceToolFlows, TheSensorStreamIsReadUntilTheCap) {
  Start(QStringLiteral("Arvel A2"), 2);
  ASSERT_TRUE(printer::OpenCurrentPort());
  printer::SendDoCmd(printer::CmdName_graph_sensor);
  SensorBuffer buffer(5000);
  CaptureReader reader;
  // The first piece waits until the second start was tried: the reader is
  // still running then, however quickly it could fill the buffer.
  std::atomic<bool> secondStartTried{false};
  // The piece handler runs on the reader's thread and its result steers the reading: Append
  // returns false once the buffer is full, which ends the reader.
  ASSERT_TRUE(reader.Start([&](const QByteArray& piece) {
    secondStartTried.wait(false);
    return buffer.Append(piece);
  }));
  EXPECT_FALSE(reader.Start([](const QByteArray&) { return true; })) << "one reader per capture";
  // The value is stored before the notification, so a reader that begins to wait only later sees
  // true and does not block.
  secondStartTried = true;
  secondStartTried.notify_all();
  ASSERT_TRUE(WaitUntil([&reader] { return !reader.Running(); }));
  // The size is exact because the last piece is cut at the cap. The buffer is read only now that
  // the reader, which filled it, has ended.
  EXPECT_EQ(buffer.Bytes().size(), 5000);
  EXPECT_TRUE(buffer.Bytes().startsWith("0,312\r\n1,349\r\n2,386\r\n3,423\r\n4,460\r\n"));
  printer::CloseCurrentPort();
}

TEST_F(ServiceToolFlows, AFinalWaitKeepsWhatArrivesInIt) {
  Start(QStringLiteral("Arvel A2"), 2);
  sim::ServiceToolSetup setup;
  setup.dumpPieces = {"first", "late", "too late"};
  setup.dumpPeriodMs = 2500;
  sim->Printer().SetServiceTools(setup);
  ASSERT_TRUE(printer::OpenCurrentPort());
  printer::SendDoCmd(printer::CmdName_dump_text_on);
  QByteArray kept;  // the reader's until it has ended
  CaptureReader reader;
  // The pieces come at 2.5, 5 and 7.5 s. The reader alone moves the clock, so
  // the stop is asked from its own thread with the first piece: reading ends
  // at about 6 s.
  ASSERT_TRUE(reader.Start([&kept, &reader](const QByteArray& piece) {
    // kept is empty only at the first piece, so the stop is asked once: 2.5 s plus 3.5 s is 6 s,
    // which takes in the piece at 5 s and leaves out the one at 7.5 s.
    if (kept.isEmpty()) reader.StopAfter(3500);
    kept += piece;
    return true;
  }));
  ASSERT_TRUE(WaitUntil([&reader] { return !reader.Running(); }));
  EXPECT_EQ(kept, QByteArray("firstlate"));
  printer::CloseCurrentPort();
}

}  // namespace
