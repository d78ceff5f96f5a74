// An 8 MiB firmware file to the simulated printer on loopback by each method.
// Beside the measured throughput each row shows the limit the method itself
// imposes: its own pauses (computed from its constants) plus the bare cost of
// its packets and acknowledgements (the same packets written and answered
// back to back, measured first). "pct_of_limit" should stay at 90 or more and
// "cpu_pct" (process CPU time over wall time, the printer's thread included)
// low: the transfers wait in timers, notifiers and poll(2), they do not spin.
// Each method runs twice: with the full pauses of the old schedule
// (full_pauses=1) and with pauses that end at each complete answer
// (full_pauses=0), whose limit holds only the waits that give the printer
// time to act.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>

#include "Figure.h"
#include "SimServer.h"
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
#include "printer_io/ReplyReaders.h"
#include "printer_io/ReplyWait.h"
#include "printer_io/TextCommands.h"
#include "printer_io/PrinterDevice.h"
#include "printer_io/Session.h"

namespace {

using namespace downloads;
using Clock = std::chrono::steady_clock;

constexpr qsizetype kFileSize = 8 * 1024 * 1024;
constexpr int kChunk = 65536;  // the simulated printer's pack_length
constexpr double kProgressStepS = 0.05;  // the firmware button's progress reporter

QByteArray FirmwareBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  std::uint32_t x = 12345;
  for (qsizetype i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    bytes[i] = static_cast<char>(x >> 24);
  }
  return bytes;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Reads until `count` bytes came or a second passed.
QByteArray ReadBytes(int count) {
  QByteArray got;
  QElapsedTimer timer;
  timer.start();
  while (got.size() < count && timer.elapsed() < 1000) {
    char buf[64];
    std::int32_t n = 0;
    printer::PrtLibReadData(buf, count - static_cast<int>(got.size()), n);
    got.append(buf, std::max(0, n));
  }
  return got;
}

// The bare cost: packets written and their answers read back to back.
double BareSeconds(const QList<QByteArray>& packets, const QList<int>& answers) {
  printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor());
  const auto start = Clock::now();
  for (qsizetype i = 0; i < packets.size(); ++i) {
    printer::PrtLibWriteData(packets[i].constData(), static_cast<std::int32_t>(packets[i].size()));
    if (answers[i] > 0) ReadBytes(answers[i]);
  }
  const double seconds = Seconds(Clock::now() - start);
  printer::PrtLibClosePort();
  return seconds;
}

// Writes the packets and times the single answer byte from the last write on.
double ResultDelaySeconds(const QList<QByteArray>& packets) {
  printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor());
  for (qsizetype i = 0; i < packets.size(); ++i) {
    printer::PrtLibWriteData(packets[i].constData(), static_cast<std::int32_t>(packets[i].size()));
    if (i == 1) ReadBytes(1);
  }
  const auto start = Clock::now();
  ReadBytes(1);
  const double seconds = Seconds(Clock::now() - start);
  printer::PrtLibClosePort();
  return seconds;
}

// When the DFU result poll (a read waiting up to 50 ms, then a second's pause)
// first sees a byte that arrives Delay after the last write.
double ResultPollSeconds(double delay) {
  constexpr double kReadWait = 0.05;
  constexpr double kPollStep = 1.0 + kReadWait;
  if (delay <= kReadWait) return delay;
  return std::max(delay, std::ceil((delay - kReadWait) / kPollStep) * kPollStep);
}

struct Row {
  double seconds = 0;
  double cpu = 0;
};

// Runs the transfer, then lets the event loop run until `done` (the
// GUI-driven methods); the loop sleeps while no event is due.
Row Measure(const std::function<void()>& run, const std::function<bool()>& done = {}) {
  QTimer heartbeat;
  heartbeat.start(100);
  const double cpuBefore = CpuSeconds();
  const auto start = Clock::now();
  run();
  while (done && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Row row;
  row.seconds = Seconds(Clock::now() - start);
  row.cpu = CpuSeconds() - cpuBefore;
  return row;
}

// A run with the pauses that end at the answer, as the program runs, is a
// figure of the performance table (`what` names it); the other runs are not.
void Report(benchmark::State& state, const Row& row, double waits, double bare, qsizetype bytes, bool intact,
            const std::string& what) {
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  const double limit = waits + bare;
  if (!what.empty())
    bench::Figure{what + ", " + bench::Shortest(mib) + " MiB (limit: its waits and its packets back to back)", bench::Number(mib / row.seconds) + " MiB/s",
                  bench::Number(mib / limit) + " MiB/s", limit / row.seconds, bench::Figure::Goal::AtLeast, 0.9}
        .Print();
  state.counters["MiB_s"] = mib / row.seconds;
  state.counters["limit_MiB_s"] = mib / limit;
  state.counters["pct_of_limit"] = 100.0 * limit / row.seconds;
  state.counters["cpu_pct"] = 100.0 * row.cpu / row.seconds;
  state.counters["waits_s"] = waits;
  state.counters["bare_s"] = bare;
  state.SetIterationTime(row.seconds);
  if (!intact) state.SkipWithError("the printer did not receive the file intact");
}

class Bench {
 public:
  explicit Bench(bool fullPauses, bool pty = false) {
    printer::CurrentSession().SetFullReplyPauses(fullPauses);
    started = pty ? printer.StartPty() : printer.StartTcp();
    printer::CurrentSession().SetPortDescriptor(pty ? printer.PtyDescriptor(115200) : printer.NetDescriptor());
    printer::PrtLibCreate();
  }
  ~Bench() {
    printer::PrtLibClosePort();
    printer::PrtLibDestroy();
    printer::CurrentSession().SetFullReplyPauses(false);
  }
  QString File(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("firmware.bin"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  sim::TransferReceiver& Received() { return printer.Printer().Transfers(); }

  sim::SimulatedPrinter printer{sim::Personality{}};
  printer::PrinterDevice device;
  QTemporaryDir dir;
  bool started = false;
};

QList<QByteArray> FramedChunks(const QByteArray& file, int chunk) {
  QList<QByteArray> packets;
  for (qsizetype offset = 0; offset < file.size(); offset += chunk)
    packets << BuildFramedChunk(BuildChunkLine(printer::CmdName_ota), static_cast<std::uint32_t>(offset), file.mid(offset, chunk));
  return packets;
}

void BM_BlockProtocol(benchmark::State& state) {
  const int blockSize = static_cast<int>(state.range(0));
  const bool pty = state.range(1) != 0;
  const qsizetype size = state.range(2);
  const bool full = state.range(3) != 0;
  Bench bench(full, pty);
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  bench.Received().SetDefaultBlockSize(blockSize);
  const QByteArray file = FirmwareBytes(size);
  const QByteArray start = printer::BuildDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin");
  QList<QByteArray> packets{start};
  QList<int> answers{2};
  for (qsizetype offset = 0, index = 0; offset < file.size(); offset += blockSize, ++index) {
    packets << BuildBlockPacket(static_cast<std::uint32_t>(index), file.mid(offset, blockSize), blockSize, '\0');
    answers << kBlockAckSize;
  }
  const double bare = BareSeconds(packets, answers);
  bench.Received().Clear();
  const int blocks = static_cast<int>(packets.size() - 1);
  // The old schedule: the host's 1 ms tick and the whole pre-read wait per
  // block; both: a second after the last block.
  const int perBlockMs = full ? 1 + printer::ReplyWaitMs(printer::CurrentSession().PortDescriptor(), QStringLiteral("DL")) : 0;
  const double waits = (blocks * perBlockMs + 1000) / 1000.0;
  TransferState current;
  for (auto _ : state) {
    printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor());
    printer::SendDoCmdArgValue(printer::CmdName_download, printer::CmdName_application, "fw.bin");
    std::uint8_t ok[2];
    int got = 0;
    printer::ReadExact(ok, 2, &got);
    current.DownloadBuffer = file;
    CurrentPortLink link(false);
    BlockSenderOptions options;
    options.blockSize = blockSize;
    options.tickIntervalMs = full ? 1 : 0;
    BlockSender sender(link, current, options, {});
    sender.Prepare();
    StepTimer timer;
    const Row row = Measure([&] { timer.Start(sender.Run()); }, [&] { return !timer.Running(); });
    Report(state, row, waits, bare, size,
           sender.Result() == BlockSender::Outcome::Succeeded && bench.Received().Last("block")->data == file,
           full ? std::string() : "Firmware in " + std::to_string(blockSize) + " B blocks over " + (pty ? "a serial line" : "TCP"));
  }
}

void BM_OtaWorker(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const bool full = state.range(1) != 0;
  constexpr int kHandOverDelayMs = 1000;
  Bench bench(full);
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  const QByteArray file = FirmwareBytes(kFileSize);
  const QString path = bench.File(file);
  const QList<QByteArray> chunks = FramedChunks(file, kChunk);
  const double bare = BareSeconds(chunks, QList<int>(chunks.size(), kChunkAckSize));
  bench.Received().Clear();
  // pack_length 500 ms (full pauses only), the last answer at least 1000 ms;
  // mode 2 adds twice the hand-over delay, a second pack_length and 500 ms
  // after the second line.
  const double packLength = full ? 0.5 : 0.0;
  double waits = packLength + 1.0;
  if (mode == 2) {
    waits += 2 * kHandOverDelayMs / 1000.0 + packLength + 0.5;
    sim::TransferFaults handOver;
    handOver.handOverRefuseMs = kHandOverDelayMs;  // the printer is back before the first reopen
    bench.Received().SetFaults(handOver);
  }
  TransferState current;
  for (auto _ : state) {
    DevicePortLink link(bench.device, false);
    OtaTransfer transfer(link, current, OtaOptions{path, mode, kHandOverDelayMs}, {}, {}, {});
    const Row row = Measure([&] { RunSteps(transfer.Execute()); });
    Report(state, row, waits, bare, kFileSize, bench.Received().Last("ota")->data == file,
           full ? std::string() : "Firmware by OTA mode " + std::to_string(mode));
  }
}

void BM_DfuType1(benchmark::State& state) {
  const bool full = state.range(0) != 0;
  Bench bench(full);
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  const QByteArray body = FirmwareBytes(kFileSize - kDfuHeadSize);
  const QByteArray image = sim::MakeDfuImage(body);
  const QString path = bench.File(image);
  QList<QByteArray> packets{printer::BuildCommandLine(printer::CmdVerbDo, printer::CmdName_dfu), image.left(kDfuHeadSize)};
  QList<int> answers{0, 1};
  for (qsizetype offset = kDfuHeadSize; offset < image.size(); offset += kDfuChunkSize) {
    packets << image.mid(offset, kDfuChunkSize);
    answers << 0;
  }
  const double bareWrites = BareSeconds(packets, answers);
  // The result byte comes when the printer has taken the whole body; the
  // transfer asks at once (the port waits up to 50 ms) and then once a second.
  const double resultDelay = ResultDelaySeconds(packets);
  const double bare = bareWrites + (full ? ResultPollSeconds(resultDelay) : resultDelay);
  bench.Received().Clear();
  const double waits = full ? 0.2 : 0.1;  // 100 ms before the head, and after it with full pauses
  TransferState current;
  for (auto _ : state) {
    DevicePortLink link(bench.device, false);
    DfuType1Transfer transfer(link, current, path, {}, {}, {});
    const Row row = Measure([&] { RunSteps(transfer.Execute()); });
    Report(state, row, waits, bare, image.size(),
           transfer.Result() == DfuType1Transfer::Outcome::Succeeded && bench.Received().Last("dfu")->data == body,
           full ? std::string() : "Firmware by DFU type 1");
  }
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
  QString DetectProtocolAndVersion() override { return {}; }
};

void BM_FirmwareButton(benchmark::State& state) {
  const bool framed = state.range(0) != 0;
  const bool full = state.range(1) != 0;
  Bench bench(full);
  if (!bench.started) return state.SkipWithError("the simulated printer did not start");
  printer::CurrentSession().SetProtocolMode(framed ? 1 : 2);
  const QByteArray file = FirmwareBytes(kFileSize);
  NullView view;
  view.file = bench.File(file);
  QList<QByteArray> packets;
  QList<int> answers;
  double waits = 0;
  if (framed) {
    packets = FramedChunks(file, kChunk);
    answers = QList<int>(packets.size(), kChunkAckSize);
    // before the pack_length answer is read
    waits = full ? printer::ReplyWaitMs(printer::CurrentSession().PortDescriptor(), {}) / 1000.0 : 0.0;
  } else {
    packets << BuildUpdateFirmwareHeader(QStringLiteral("firmware.bin"), file.size());
    answers << 2;
    for (qsizetype offset = 0; offset < file.size(); offset += kFirmwareDefaultChunkSize) {
      packets << file.mid(offset, kFirmwareDefaultChunkSize);
      answers << 0;
    }
    packets << kFirmwareEndMarker;
    answers << 0;
    waits = full ? 1.0 : 0.0;  // a second before the header's answer is read
  }
  const double bare = BareSeconds(packets, answers);
  bench.Received().Clear();
  waits += kProgressStepS;  // the flow ends at the progress reporter's next step
  const QByteArray method = framed ? "ota" : "update_firmware";
  for (auto _ : state) {
    FirmwareUpdateFlow flow(view);
    const Row row = Measure([&] { flow.btnDownloadClick(); }, [&] { return !flow.Busy(); });
    bench.Received().WaitForComplete(method, 2000);
    Report(state, row, waits, bare, kFileSize, bench.Received().Last(method)->data == file,
           full ? std::string() : "Firmware button, " + method.toStdString());
  }
  printer::CurrentSession().SetProtocolMode(0);
}

// The old schedule's 1 KiB blocks over TCP wait a quarter second each: a small
// file shows the rate.
BENCHMARK(BM_BlockProtocol)
    ->ArgNames({"block", "pty", "bytes", "full_pauses"})
    ->Args({65535, 0, kFileSize, 1})
    ->Args({65535, 0, kFileSize, 0})
    ->Args({1024, 0, 32 * 1024, 1})
    ->Args({1024, 0, kFileSize, 0})
    ->Args({1024, 1, 1024 * 1024, 1})
    ->Args({1024, 1, 1024 * 1024, 0})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_OtaWorker)->ArgNames({"mode", "full_pauses"})->ArgsProduct({{1, 2}, {1, 0}})->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_DfuType1)->ArgName("full_pauses")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FirmwareButton)->ArgNames({"framed", "full_pauses"})->ArgsProduct({{1, 0}, {1, 0}})->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
