// Firmware and files over slow links to the simulated printer, on real time:
// a throttled loopback connection, on which one packet takes more than twice
// the port's (shortened) write timeout, and a serial line at 9600 baud. Every
// method arrives whole, its progress never runs ahead of what the printer has
// read, and success comes only once the printer has (nearly) all of it. A
// link that stops moving fails the transfer instead of hanging it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <optional>

#include "SimServer.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/CurrentLanguage.h"
#include "core/StartSwitches.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/BlockSender.h"
#include "downloads/ChunkFrame.h"
#include "downloads/DfuType1Transfer.h"
#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/FontLibTransfer.h"
#include "downloads/OtaTransfer.h"
#include "platform/device/DeviceLibrary.h"
#include "printer_io/PortAccess.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "DownloadsFixture.h"
#include "FlowSupport.h"
#include "support/DialogTexts.h"

namespace {

using namespace downloads;
namespace dev = platform::device;

enum class Method { Ota, Dfu, Framed, UpdateFirmware, Blocks, FontLibrary };
enum class Link { SlowTcp, SerialLine, StalledTcp };

// Below one packet's time on both links, yet far above what a busy machine
// may keep the printer's thread from running: a pause of a few hundred
// milliseconds is no stalled link.
constexpr int kWriteTimeoutMs = 1000;
constexpr int kTcpBytesPerSecond = 40000;
constexpr int kSerialBaud = 4800;
constexpr int kSerialBytesPerSecond = kSerialBaud / 10;  // 8N1: ten bits a byte
constexpr int kPrinterReceiveBuffer = 4096;
// What the printer's system may hold beyond what it read (the kernel doubles
// the buffer asked for) or a serial line's timing lets through.
constexpr qint64 kTcpSlack = 4 * kPrinterReceiveBuffer;
constexpr qint64 kSerialSlack = 256;

struct SlowCase {
  const char* name;
  Method method;
  Link link;
  qsizetype fileSize;
  std::uint32_t chunkSize;  // the printer's pack_length
  qint64 inFlight;          // a stream's piece still on its way
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class SlowLinkWorld : public ::testing::Test {
 protected:
  virtual SlowCase Case() const = 0;

  void SetUp() override {
    catalog::LoadModelCatalog(env.WriteProgramFile(QStringLiteral("DownloadCatalog.ini"), kDownloadCatalog));
    core::Context().Get<catalog::SelectedModel>().SetPrtName(QStringLiteral("PlainModel-P1"));
    printer::CurrentSession().SetProtocolMode(Case().method == Method::Framed ? 1 : 2);
    core::Switches().debugModeDecided = true;
    core::Switches().debugModeChoice = false;
    core::Language().errOpenPort = QStringLiteral("<_Err_OpenPort>");
    ASSERT_EQ(printer::PrtLibCreate(), 0);
    const bool tcp = Case().link != Link::SerialLine;
    if (tcp) simulator.Server().SetReceiveBuffer(kPrinterReceiveBuffer);
    ASSERT_TRUE(tcp ? simulator.StartTcp() : simulator.StartPty()) << simulator.Server().LastError().toStdString();
    sim::Faults slow;
    slow.linkBytesPerSecond = !tcp ? kSerialBytesPerSecond : Case().link == Link::SlowTcp ? kTcpBytesPerSecond : 1;
    simulator.Printer().SetFaults(slow);
    Received().SetPackLength(Case().chunkSize);
    printer::CurrentSession().SetPortDescriptor(tcp ? simulator.NetDescriptor()
                                                    : simulator.PtyDescriptor(kSerialBaud));
  }

  void TearDown() override {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    catalog::LoadModelCatalog(QString());
  }

  sim::TransferReceiver& Received() { return simulator.Printer().Transfers(); }
  qint64 Slack() const {
    return (Case().link == Link::SerialLine ? kSerialSlack : kTcpSlack) + Case().inFlight;
  }

  // A progress shown: the bytes it stands for, beside what the printer had read.
  void Shown(qint64 bytes) {
    shown << std::pair{std::min<qint64>(bytes, fileSize), simulator.Server().BytesReceived()};
  }
  // What the printer has of the file the moment the method reports success.
  void Succeeded(const QByteArray& method) {
    succeeded = true;
    const std::optional<sim::ReceivedFile> file = Received().Last(method);
    heldAtSuccess = file ? file->data.size() : 0;
  }

  QString WriteFile(const QByteArray& bytes) {
    return testenv::TestEnv::WriteFile(env.Root() + QStringLiteral("slow_V1.0.bin"), bytes);
  }

  // Each method runs as the program runs it; the method's name in the printer's records.
  QByteArray Run(const QByteArray& file);
  void RunOta(const QByteArray& file);
  void RunDfu(const QByteArray& image);
  void RunButton(const QByteArray& file);
  void RunBlocks(const QByteArray& file);
  void RunFontLibrary(const QByteArray& file);

  TransferEvents PositionEvents(std::function<qint64(int)> bytesOf, QString* lastText) {
    TransferEvents events;
    events.OnProgressPosition = [this, bytesOf](int position) { Shown(bytesOf(position)); };
    events.OnProgressText = [lastText](const QString& text) { *lastText = text; };
    return events;
  }

  testenv::TestEnv env;
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs scopedDialogs{dialogs};
  // The real transports, with a write timeout far below one packet's time on these links.
  dev::ScopedTransportFactory shortWrites{[](const dev::PortDescriptor& d) -> dev::TransportPtr {
    const bool net = d.kind == dev::PortDescriptor::Kind::Net;
    dev::TransportTimeouts timeouts = net ? dev::TcpTimeouts() : dev::SerialTimeouts();
    timeouts.writeMs = kWriteTimeoutMs;
    return net ? dev::MakeTcpTransport(d, timeouts) : dev::MakeSerialTransport(d, timeouts);
  }};
  sim::SimulatedPrinter simulator{sim::Personality{}};
  printer::PrinterDevice printer;
  TransferState& transferState = core::Context().Get<TransferState>();
  qint64 fileSize = 0;
  QList<std::pair<qint64, qint64>> shown;
  bool succeeded = false;
  qsizetype heldAtSuccess = 0;
};

void SlowLinkWorld::RunOta(const QByteArray& file) {
  const qint64 chunk = Case().chunkSize;
  QString text;
  DevicePortLink link(printer, false);
  OtaTransfer transfer(link, transferState, OtaOptions{WriteFile(file), 1, 0},
                       PositionEvents([chunk](int chunks) { return chunks * chunk; }, &text), {}, {}, kTestTexts);
  RunSteps(transfer.Execute());
  if (text == QStringLiteral("<Lang_Word_Download><Lang_Word_Success><Lang_Word_Exclamation>")) Succeeded("ota");
}

void SlowLinkWorld::RunDfu(const QByteArray& image) {
  QString text;
  DevicePortLink link(printer, false);
  DfuType1Transfer transfer(link, transferState, WriteFile(image),
                            PositionEvents([](int chunks) { return kDfuHeadSize + chunks * qint64{kDfuChunkSize}; },
                                           &text),
                            {}, {}, kTestTexts);
  RunSteps(transfer.Execute());
  if (transfer.Result() == DfuType1Transfer::Outcome::Succeeded) Succeeded("dfu");
}

// The firmware button: the progress reporter shows KiB.
void SlowLinkWorld::RunButton(const QByteArray& file) {
  struct View : RecordingView {
    std::function<void(int)> onPosition;
    void SetProgressPosition(int value) override {
      RecordingView::SetProgressPosition(value);
      onPosition(value);
    }
  } view;
  view.onPosition = [this](int kib) { Shown(kib * qint64{1024}); };
  view.file = WriteFile(file);
  FirmwareUpdateFlow flow(view, ContextEnv());
  const QByteArray method = Case().method == Method::Framed ? "ota" : "update_firmware";
  QObject::connect(&flow, &FirmwareUpdateFlow::Finished, [&] {
    if (!testenv::MessageTexts(dialogs).isEmpty() && testenv::MessageTexts(dialogs).last().startsWith("<msgUS>"))
      Succeeded(method);
  });
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([&] { return !flow.Busy(); }, 60000));
}

// A host's start command answered "OK", then the blocks from a GUI timer.
void SlowLinkWorld::RunBlocks(const QByteArray& file) {
  Received().SetDefaultBlockSize(1024);
  ASSERT_TRUE(printer::OpenCurrentPort());
  ASSERT_EQ(printer::SendDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin"), 0);
  std::uint8_t ok[2] = {};
  int got = 0;
  QElapsedTimer waited;
  waited.start();
  while (got < 2 && waited.elapsed() < 5000) {
    int more = 0;
    printer::ReadExact(ok + got, 2 - got, &more);
    got += more;
  }
  ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(ok), 2), QByteArray("OK"));
  transferState.DownloadBuffer = file;
  CurrentPortLink link(false);
  BlockSender sender(link, transferState, BlockSenderOptions{},
                     BlockSenderHost{[this](int kib, const QString&) { Shown(kib * qint64{1024}); }, {}, {}},
                     kTestTexts);
  sender.Prepare();
  StepTimer timer(core::Context().Get<StepPauseHook>());
  bool done = false;
  timer.Start(sender.Run(), [&](std::exception_ptr) {
    done = true;
    if (sender.EndNotice()) core::PresentNotice(*sender.EndNotice(), kTestTexts);
    if (sender.Result() == BlockSender::Outcome::Succeeded) Succeeded("block");
  });
  ASSERT_TRUE(PumpUntil([&] { return done; }, 60000));
}

// Packet i accepted: i + 1 packets of 4096 bytes.
void SlowLinkWorld::RunFontLibrary(const QByteArray& file) {
  QString text;
  DevicePortLink link(printer, false);
  FontLibType1Transfer transfer(
      link, transferState, FontLibOptions{WriteFile(file)},
      PositionEvents([](int index) { return (index + 1) * qint64{kFontLibBlockSize}; }, &text), {}, {}, kTestTexts);
  RunSteps(transfer.Execute());
  if (transfer.Result() == FontLibType1Transfer::Outcome::Succeeded) Succeeded("block");
}

QByteArray SlowLinkWorld::Run(const QByteArray& file) {
  fileSize = file.size();
  switch (Case().method) {
    case Method::Ota: RunOta(file); return "ota";
    case Method::Dfu: RunDfu(file); return "dfu";
    case Method::Framed: RunButton(file); return "ota";
    case Method::UpdateFirmware: RunButton(file); return "update_firmware";
    case Method::Blocks: RunBlocks(file); return "block";
    case Method::FontLibrary: RunFontLibrary(file); return "block";
  }
  return {};
}

class SlowLink : public SlowLinkWorld, public ::testing::WithParamInterface<SlowCase> {
 protected:
  SlowCase Case() const override { return GetParam(); }
};

TEST_P(SlowLink, ArrivesWholeAndProgressNeverRunsAheadOfThePrinter) {
  const bool dfu = Case().method == Method::Dfu;
  const QByteArray body = PatternBytes(Case().fileSize - (dfu ? kDfuHeadSize : 0));
  const QByteArray file = dfu ? sim::MakeDfuImage(body) : body;
  const QByteArray method = Run(file);
  ASSERT_TRUE(succeeded) << testenv::MessageTexts(dialogs).join('|').toStdString();
  EXPECT_GE(heldAtSuccess, (dfu ? body.size() : file.size()) - Slack()) << "success only once the printer has it";
  const QByteArray expected = dfu ? body : file;
  QElapsedTimer waited;
  waited.start();
  while (Received().Last(method)->data.size() < expected.size() && waited.elapsed() < 5000) QThread::msleep(10);
  EXPECT_EQ(Received().Last(method)->data, expected);
  EXPECT_TRUE(Received().Errors().isEmpty()) << Received().Errors().join('\n').toStdString();
  ASSERT_FALSE(shown.isEmpty());
  for (const auto& [bytes, read] : shown) EXPECT_LE(bytes, read + Slack()) << "shown " << bytes << ", read " << read;
}

INSTANTIATE_TEST_SUITE_P(
    Links, SlowLink,
    ::testing::Values(SlowCase{"OtaOverSlowTcp", Method::Ota, Link::SlowTcp, 160 * 1024, 65536, 0},
                      SlowCase{"DfuOverSlowTcp", Method::Dfu, Link::SlowTcp, 96 * 1024, 65536, kDfuChunkSize},
                      SlowCase{"FramedOverSlowTcp", Method::Framed, Link::SlowTcp, 160 * 1024, 65536, 0},
                      SlowCase{"UpdateFirmwareOverSlowTcp", Method::UpdateFirmware, Link::SlowTcp, 160 * 1024, 65536,
                               kFirmwareDefaultChunkSize},
                      SlowCase{"BlocksOverSlowTcp", Method::Blocks, Link::SlowTcp, 64 * 1024, 65536, 0},
                      SlowCase{"FontLibraryOverSlowTcp", Method::FontLibrary, Link::SlowTcp, 64 * 1024, 65536, 0},
                      SlowCase{"OtaOverSerial", Method::Ota, Link::SerialLine, 1500, 1024, 0},
                      SlowCase{"DfuOverSerial", Method::Dfu, Link::SerialLine, 1500, 1024, kDfuChunkSize},
                      SlowCase{"FramedOverSerial", Method::Framed, Link::SerialLine, 1500, 1024, 0},
                      SlowCase{"UpdateFirmwareOverSerial", Method::UpdateFirmware, Link::SerialLine, 1500, 1024,
                               kFirmwareDefaultChunkSize},
                      SlowCase{"BlocksOverSerial", Method::Blocks, Link::SerialLine, 1500, 1024, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A printer that takes a byte a second: the chunk it cannot take fails the
// transfer once nothing moved for the write timeout, with the failure box
// and no end marker.
class StalledLink : public SlowLinkWorld {
 protected:
  SlowCase Case() const override { return {"Stalled", Method::Framed, Link::StalledTcp, 64 * 1024, 65536, 0}; }
};

TEST_F(StalledLink, FailsTheTransferOnceNothingMovesForTheWriteTimeout) {
  QElapsedTimer took;
  took.start();
  Run(PatternBytes(Case().fileSize));
  EXPECT_LT(took.elapsed(), 10000);
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(testenv::MessageTexts(dialogs), QStringList{"<msgUF>\r\n<msgRP>"});
  EXPECT_FALSE(Received().Last("ota") && Received().Last("ota")->complete);
}

// Once the whole image is on its way, a press of the stop button changes
// nothing: the update ends with its success box alone and the end marker.
class StopAfterTheLastChunk : public SlowLinkWorld {
 protected:
  SlowCase Case() const override {
    return {"LateStop", Method::UpdateFirmware, Link::SlowTcp, 96 * 1024, 65536, kFirmwareDefaultChunkSize};
  }
};

TEST_F(StopAfterTheLastChunk, IsTooLateToStopTheUpdate) {
  RecordingView view;
  const QByteArray file = PatternBytes(Case().fileSize);
  view.file = WriteFile(file);
  FirmwareUpdateFlow flow(view, ContextEnv());
  TransferState& vars = core::Context().Get<TransferState>();
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([&] { return vars.DownloadBytesSent == file.size() || !flow.Busy(); }, 20000));
  ASSERT_TRUE(flow.Busy()) << "the slow printer is still taking the stream";
  flow.btnDownloadClick();
  ASSERT_TRUE(PumpUntil([&] { return !flow.Busy(); }, 60000));
  const QStringList boxes = testenv::MessageTexts(dialogs);
  ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
  EXPECT_TRUE(boxes[0].startsWith("<msgUS>")) << boxes[0].toStdString();
  QElapsedTimer waited;
  waited.start();
  while (!(Received().Last("update_firmware") && Received().Last("update_firmware")->complete) &&
         waited.elapsed() < 5000)
    QThread::msleep(10);
  ASSERT_TRUE(Received().Last("update_firmware"));
  EXPECT_TRUE(Received().Last("update_firmware")->complete) << "the end marker followed the image";
}

// The window closes while a framed update's chunk crawls over a slow line (a
// 1 MiB chunk takes half a minute; on a serial line a chunk can take longer
// than any wait): the flow ends its sender at its next pause instead of
// waiting out the chunk, and then destroying a thread that still runs.
class CloseDuringAChunkThatCrawls : public SlowLinkWorld {
 protected:
  SlowCase Case() const override {
    return {"Crawling", Method::Framed, Link::SlowTcp, 2 * 1024 * 1024, 1024 * 1024, 0};
  }
};

TEST_F(CloseDuringAChunkThatCrawls, EndsTheSenderAtOnce) {
  RecordingView view;
  view.file = WriteFile(PatternBytes(Case().fileSize));
  auto flow = std::make_unique<FirmwareUpdateFlow>(view, ContextEnv());
  flow->btnDownloadClick();
  // The sender is well inside its first chunk.
  ASSERT_TRUE(PumpUntil([&] { return simulator.Server().BytesReceived() > 100 * 1024; }, 20000));
  ASSERT_TRUE(flow->Busy());
  QElapsedTimer closing;
  closing.start();
  flow.reset();
  EXPECT_LT(closing.elapsed(), 5000);
}

}  // namespace
