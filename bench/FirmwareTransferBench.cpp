// Firmware by each method to the simulated printer on loopback, its data phase
// held to the bare link's limit.
//
// The data phase runs from the first data packet to the last packet's answer
// (or, where that answer comes only after the method's own polls, or there is
// none, until the printer has taken the last byte); DataPhasePort times it on
// the program's port. Its limit is the same packets with answers of the same
// sizes moved over a bare loopback socket or pseudo-terminal with no pauses,
// in a process of its own (FirmwareLimit.cpp), its runs taking turns with the
// program's. The time outside the data phase is reported apart, beside the
// waits the method fixes there (the pause before the DFU head, the last
// chunk's polls, the OTA hand-over and reopen, the second after the last
// block, the firmware button's progress step).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "BareLimit.h"
#include "DataPhasePort.h"
#include "Figure.h"
#include "ReplayPeer.h"
#include "SimServer.h"
#include "catalog/SelectedModel.h"
#include "core/AppContext.h"
#include "core/ui/NoticeBoxes.h"
#include "downloads/BlockPacket.h"
#include "downloads/BlockSender.h"
#include "downloads/ChunkFrame.h"
#include "downloads/DfuType1Transfer.h"
#include "downloads/FirmwareSender.h"
#include "downloads/FirmwareUpdateFlow.h"
#include "downloads/OtaTransfer.h"
#include "printer_io/CommandLine.h"
#include "printer_io/CommandNames.h"
#include "printer_io/PortAccess.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "support/RunContext.h"

namespace {

// The benchmarks show no language texts.
const downloads::TextLookup kNoTexts = [](const QString&) { return QString(); };

using namespace downloads;
using Clock = std::chrono::steady_clock;

// The file of the methods that send from the bench's own buffer or read the
// file piece by piece: large enough that the bare data phase lasts some 20 ms,
// not a few, and a wake-up that comes late weighs little on the figure.
constexpr qsizetype kFileSize = 32 * 1024 * 1024;
// The file of kilobyte blocks over TCP, whose 8 MiB take long enough, and of
// the firmware button, which reads the whole file into memory of its own at
// each run: up to 8 MiB the allocator hands back the memory of the run before,
// beyond it fresh pages, whose first touch costs more than sending them on a
// virtual machine, inside the data phase.
constexpr qsizetype kSmallFileSize = 8 * 1024 * 1024;
constexpr int kChunk = 65536;         // the simulated printer's pack_length
constexpr int kRuns = 5;              // the program's best data phase of these, and the bare link's
constexpr int kLimitRunsPerTurn = 2;  // the bare link's process warms up in its first run
constexpr double kGoal = 0.8;         // the data phase's share of the limit
constexpr auto kFloorRest = std::chrono::milliseconds(300);  // between the floor's runs
constexpr double kProgressStepS = 0.05;                      // the firmware button's progress reporter
constexpr int kHandOverDelayMs = 1000;                       // OTA mode 2, shortened from 6 s

QByteArray FirmwareBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  std::uint32_t x = 12345;
  for (qsizetype i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    bytes[i] = static_cast<char>(x >> 24);
  }
  return bytes;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One method's data phase: its packets as the limit moves them, and how the
// program's port recognises and ends it. The simulated printer needs the
// method's start (setup) before the packets.
struct Phase {
  QList<bench::LimitPacket> packets;
  QList<bench::LimitPacket> setup;
  bench::DataPhase wire;
};

Phase MakePhase(const QList<QByteArray>& packets, int answer, int lastAnswer, int headBytes,
                QList<bench::LimitPacket> setup = {}) {
  Phase phase;
  phase.setup = std::move(setup);
  for (const QByteArray& packet : packets) {
    phase.packets.append({packet, answer});
    phase.wire.bytes += packet.size();
  }
  phase.packets.last().answer = lastAnswer;
  phase.wire.firstBytes = packets.first().left(headBytes);
  phase.wire.endsWithAnswer = lastAnswer > 0;
  return phase;
}

QList<QByteArray> FramedChunks(const QByteArray& file, int chunk) {
  QList<QByteArray> packets;
  for (qsizetype offset = 0; offset < file.size(); offset += chunk)
    packets << BuildFramedChunk(BuildChunkLine(printer::CmdName_ota), static_cast<std::uint32_t>(offset),
                                file.mid(offset, chunk));
  return packets;
}

QList<QByteArray> Pieces(const QByteArray& bytes, int size) {
  QList<QByteArray> pieces;
  for (qsizetype offset = 0; offset < bytes.size(); offset += size) pieces << bytes.mid(offset, size);
  return pieces;
}

struct Run {
  double data = -1;  // the data phase
  double total = 0;  // the whole transfer
  bool intact = false;
};

// Runs the transfer (and the event loop until `done`, for the GUI-driven
// methods) and takes the data phase from its port.
Run Measure(const bench::DataPhasePort& port, const std::function<void()>& run,
            const std::function<bool()>& done = {}) {
  QTimer heartbeat;
  heartbeat.start(100);
  const auto start = Clock::now();
  run();
  while (done && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return Run{port.Seconds(), Seconds(Clock::now() - start), false};
}

class Bench {
 public:
  explicit Bench(bool pty = false) {
    started = pty ? printer.StartPty() : printer.StartTcp();
    printer::CurrentSession().SetPortDescriptor(pty ? printer.PtyDescriptor(115200) : printer.NetDescriptor());
    printer::PrtLibCreate();
  }
  ~Bench() {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
  }
  QString File(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("firmware.bin"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  sim::TransferReceiver& Received() { return printer.Printer().Transfers(); }
  // The printer's loopback port.
  int Port() const { return printer.NetDescriptor().section(u',', 2).toInt(); }

  sim::SimulatedPrinter printer{sim::Personality{}};
  printer::PrinterDevice device;
  QTemporaryDir dir;
  bool started = false;
};

// The program's best run of kRuns against the limit, as a figure of the
// performance table. Its data phase is measured against a bare peer that
// replays what the simulated printer answered to the same transfer, so that
// the figure is the program's own and not the printer's; its runs to the
// simulated printer are reported beside it. `fixed` is what the method's own
// waits outside the data phase add up to, `waits` names them.
void Report(benchmark::State& state, const std::string& what, qsizetype bytes,
            const std::function<Run(bool toPeer)>& once, const Phase& phase, bench::BareLink link, Bench& bench,
            double fixed, const std::string& waits) {
  // What the printer answers, recorded on a run of its own (once the serving
  // thread has noted all it did before).
  bench.printer.Server().WaitUntilIdle(2000);
  bench.printer.Server().Wire().Start();
  const Run recorded = once(false);
  bench.printer.Server().WaitUntilIdle(2000);
  bench::ReplayPeer peer(bench.printer.Server().Wire().Take(), link);
  if (!recorded.intact) return state.SkipWithError("the printer did not receive the file intact");
  if (peer.Descriptor().isEmpty()) return state.SkipWithError("the replaying peer did not start");
  const QString printerPort = printer::CurrentSession().PortDescriptor();
  // The program's runs (to the printer and to the peer) and the limit's take
  // turns, so that a machine that slows down or speeds up meanwhile weighs on
  // all alike.
  Run best;
  double toPrinter = -1;
  double limit = -1;
  for (int i = 0; i < kRuns; ++i) {
    const Run run = once(false);
    if (!run.intact) return state.SkipWithError("the printer did not receive the file intact");
    if (run.data <= 0) return state.SkipWithError("the port saw no whole data phase");
    toPrinter = toPrinter < 0 ? run.data : std::min(toPrinter, run.data);
    printer::CurrentSession().SetPortDescriptor(peer.Descriptor());
    const Run own = once(true);
    printer::CurrentSession().SetPortDescriptor(printerPort);
    if (own.data <= 0) return state.SkipWithError("the port saw no whole data phase with the replaying peer");
    if (best.data < 0 || own.data < best.data) best = own;
    const double bare = bench::BareLimitSeconds(phase.packets, link, kLimitRunsPerTurn);
    if (bare <= 0) return state.SkipWithError("the bare-link limit did not run");
    limit = limit < 0 ? bare : std::min(limit, bare);
  }
  if (!peer.Finish()) return state.SkipWithError("the replaying peer did not see the recorded transfer");
  // What the simulated printer's side allows: the same bare sender to it,
  // each run on a printer emptied as for the program's runs (one that kept
  // every file would take each into fresh memory). The printer may still be
  // filing the last run's bytes when its sender has gone: it gets a rest first.
  double floor = 0;
  for (int i = 0; link == bench::BareLink::Tcp && i < kRuns && floor >= 0; ++i) {
    if (i > 0) std::this_thread::sleep_for(kFloorRest);
    bench.Received().Clear();
    const double run = bench::BareLimitSeconds(phase.setup + phase.packets, link, 1, bench.Port());
    floor = run < 0 ? run : i == 0 ? run : std::min(floor, run);
  }
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  const double outside = best.total - best.data;
  bench::Figure{what + ", " + bench::Shortest(mib) + " MiB: data phase to a bare peer that gives the simulated " +
                    "printer's answers, against a bare sender of the same packets to a bare peer, over a " +
                    (link == bench::BareLink::Tcp ? "loopback socket" : "pseudo-terminal") + " (best of " +
                    std::to_string(kRuns) + " runs each, taking turns; outside it " + bench::Number(outside) +
                    " s, of which " + bench::Number(fixed) + " s " + waits + "; to the simulated printer itself " +
                    bench::Number(mib / toPrinter) + " MiB/s" +
                    (floor > 0 ? ", a bare sender to it " + bench::Number(mib / floor) + " MiB/s" : std::string()) +
                    ")",
                bench::Number(mib / best.data) + " MiB/s",
                bench::Number(mib / limit) + " MiB/s",
                limit / best.data,
                bench::Figure::Goal::AtLeast,
                kGoal}
      .Print();
  state.counters["data_MiB_s"] = mib / best.data;
  state.counters["limit_MiB_s"] = mib / limit;
  state.counters["ratio"] = limit / best.data;
  state.counters["outside_s"] = outside;
  state.counters["to_printer_MiB_s"] = mib / toPrinter;
  if (floor > 0) state.counters["printer_floor_MiB_s"] = mib / floor;
  state.counters["fixed_waits_s"] = fixed;
  state.SetIterationTime(best.data);
}

void BM_BlockProtocol(benchmark::State& state) {
  testenv::RunContext context;
  const int blockSize = static_cast<int>(state.range(0));
  const bool pty = state.range(1) != 0;
  const qsizetype size = state.range(2);
  Bench bench(pty);
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  bench.Received().SetDefaultBlockSize(blockSize);
  const QByteArray file = FirmwareBytes(size);
  QList<QByteArray> blocks;
  for (qsizetype offset = 0, index = 0; offset < file.size(); offset += blockSize, ++index)
    blocks << BuildBlockPacket(static_cast<std::uint32_t>(index), file.mid(offset, blockSize), blockSize, '\0');
  const QByteArray start =
      printer::BuildDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin");
  const Phase phase = MakePhase(blocks, kBlockAckSize, kBlockAckSize, 10, {{start, 2, false}});
  TransferState current;
  auto once = [&](bool toPeer) {
    bench.Received().Clear();
    printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor());
    printer::SendDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin");
    std::uint8_t ok[2];
    int got = 0;
    printer::ReadExact(ok, 2, &got);
    current.DownloadBuffer = file;
    CurrentPortLink link(false);
    bench::DataPhasePort port(link, phase.wire);
    BlockSenderOptions options;
    options.blockSize = blockSize;
    BlockSender sender(port, current, options, {}, kNoTexts);
    sender.Prepare();
    StepTimer timer(context.Context().Get<StepPauseHook>());
    Run run = Measure(
        port, [&] { timer.Start(sender.Run()); }, [&] { return !timer.Running(); });
    run.intact =
        sender.Result() == BlockSender::Outcome::Succeeded && (toPeer || bench.Received().Last("block")->data == file);
    return run;
  };
  for (auto _ : state)
    Report(state, "Firmware in " + std::to_string(blockSize) + " B blocks over " + (pty ? "a serial line" : "TCP"),
           size, once, phase, pty ? bench::BareLink::Pty : bench::BareLink::Tcp, bench, 1.0,
           "the second after the last block");
}

void BM_OtaWorker(benchmark::State& state) {
  testenv::RunContext context;
  const int mode = static_cast<int>(state.range(0));
  Bench bench;
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  const QByteArray file = FirmwareBytes(kFileSize);
  const QString path = bench.File(file);
  // The last chunk's answer is read only after its polls: a wait of the method.
  const Phase phase = MakePhase(FramedChunks(file, kChunk), kChunkAckSize, 0, 29);
  // The last answer's first poll comes a second after the chunk; mode 2 adds
  // twice the hand-over delay and 500 ms after the second line.
  double fixed = 1.0;
  std::string waits = "the last chunk's polls";
  sim::TransferFaults handOver;
  if (mode == 2) {
    fixed += 2 * kHandOverDelayMs / 1000.0 + 0.5;
    waits = "the hand-over (twice 1 s), the pause after the second line and the last chunk's polls";
    handOver.handOverRefuseMs = kHandOverDelayMs;  // the printer is back before the first reopen
  }
  TransferState current;
  auto once = [&](bool toPeer) {
    bench.Received().Clear();
    bench.Received().SetFaults(toPeer ? sim::TransferFaults{} : handOver);
    DevicePortLink link(bench.device, false);
    bench::DataPhasePort port(link, phase.wire);
    OtaTransfer transfer(port, current, OtaOptions{path, mode, kHandOverDelayMs}, {}, {}, {}, kNoTexts);
    Run run = Measure(port, [&] { RunSteps(transfer.Execute()); });
    run.intact = toPeer || bench.Received().Last("ota")->data == file;
    // The bare sender to the printer sends no hand-over line.
    bench.Received().SetFaults({});
    return run;
  };
  for (auto _ : state)
    Report(state, "Firmware by OTA mode " + std::to_string(mode), kFileSize, once, phase, bench::BareLink::Tcp, bench,
           fixed, waits);
}

void BM_DfuType1(benchmark::State& state) {
  testenv::RunContext context;
  Bench bench;
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  const QByteArray body = FirmwareBytes(kFileSize - kDfuHeadSize);
  const QByteArray image = sim::MakeDfuImage(body);
  const QString path = bench.File(image);
  // The result byte answers the whole body.
  const Phase phase = MakePhase(Pieces(body, kDfuChunkSize), 0, 1, 64,
                                {{printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_dfu), 0, false},
                                 {image.left(kDfuHeadSize), 1, false}});
  TransferState current;
  auto once = [&](bool toPeer) {
    bench.Received().Clear();
    DevicePortLink link(bench.device, false);
    bench::DataPhasePort port(link, phase.wire);
    DfuType1Transfer transfer(port, current, path, {}, {}, {}, kNoTexts);
    Run run = Measure(port, [&] { RunSteps(transfer.Execute()); });
    run.intact = transfer.Result() == DfuType1Transfer::Outcome::Succeeded &&
                 (toPeer || bench.Received().Last("dfu")->data == body);
    return run;
  };
  for (auto _ : state)
    Report(state, "Firmware by DFU type 1", image.size(), once, phase, bench::BareLink::Tcp, bench, 0.1,
           "the pause before the head");
}

struct NullView : IFirmwareView {
  QString file;
  QString caption = QStringLiteral("idle");
  QString FileText() const override { return file; }
  QString ButtonCaption() const override { return caption; }
  void SetButtonCaption(const QString& text) override { caption = text; }
  void SetButtonBusy(bool) override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void SetProgressVisible(bool) override {}
  void SetLabelText(const QString&) override {}
  void SetLabelVisible(bool) override {}
  void LockForDfuDownload() override {}
  void UnlockAfterDfuDownload() override {}
  std::optional<QString> DetectProtocolAndVersion() override { return QString(); }
  bool UseFixedPacketSize() const override { return false; }
  catalog::ProfilePtr Model() const override { return core::Context().Get<catalog::SelectedModel>().Profile(); }
};

void BM_FirmwareButton(benchmark::State& state) {
  testenv::RunContext context;
  const bool framed = state.range(0) != 0;
  Bench bench;
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  printer::CurrentSession().SetProtocolMode(framed ? 1 : 2);
  const QByteArray file = FirmwareBytes(kSmallFileSize);
  NullView view;
  view.file = bench.File(file);
  QList<QByteArray> stream = Pieces(file, kFirmwareDefaultChunkSize);
  stream << kFirmwareEndMarker;
  // Framed: every chunk answered. update_firmware: a stream that ends once the
  // printer has taken "^END".
  const Phase phase =
      framed ? MakePhase(FramedChunks(file, kChunk), kChunkAckSize, kChunkAckSize, 29)
             : MakePhase(stream, 0, 0, 64,
                         {{BuildUpdateFirmwareHeader(QStringLiteral("firmware.bin"), file.size()), 2, false}});
  const QByteArray method = framed ? "ota" : "update_firmware";
  auto once = [&](bool toPeer) {
    bench.Received().Clear();
    CurrentPortLink link(true);
    bench::DataPhasePort port(link, phase.wire);
    FirmwareUpdateFlow flow(view, {context.Context().Get<TransferState>(), context.Context().Get<StepPauseHook>(),
                                   kNoTexts, nullptr, std::make_shared<core::DialogPrompts>(kNoTexts)});
    flow.SetPort(&port);
    Run run = Measure(
        port, [&] { flow.btnDownloadClick(); }, [&] { return !flow.Busy(); });
    run.intact =
        toPeer || (bench.Received().WaitForComplete(method, 2000) && bench.Received().Last(method)->data == file);
    return run;
  };
  for (auto _ : state)
    Report(state, "Firmware button, " + method.toStdString(), kSmallFileSize, once, phase, bench::BareLink::Tcp, bench,
           kProgressStepS, "the progress reporter's step");
  printer::CurrentSession().SetProtocolMode(0);
}

BENCHMARK(BM_BlockProtocol)
    ->ArgNames({"block", "pty", "bytes"})
    ->Args({65535, 0, kFileSize})
    ->Args({1024, 0, kSmallFileSize})
    ->Args({1024, 1, 1024 * 1024})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_OtaWorker)->ArgName("mode")->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DfuType1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FirmwareButton)
    ->ArgName("framed")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
