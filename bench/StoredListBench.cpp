// The list of the images stored in a printer full of files, read from the
// simulated printer on loopback TCP and parsed as the files page does it (the
// text protocol's getval "bitmaps"): names of 12 characters, 1,000 to 100,000
// of them. The counters show the time per list and the names listed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "SimPort.h"
#include "downloads/StoredFileLists.h"
#include "platform/TextCodec.h"
#include "printer_io/CommandNames.h"
#include "printer_io/ListReplies.h"
#include "support/RunContext.h"

namespace {

void BM_StoredImageList(benchmark::State& state) {
  testenv::RunContext run;
  auto personality = sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QStringLiteral("sim-text-203"));
  sim::SimulatedPrinter printer(*personality);
  printer.Printer().StoreNumberedFiles(static_cast<int>(state.range(0)));
  if (!OpenCurrentPortOnSim(state, printer)) return;
  qsizetype listed = 0;
  std::chrono::steady_clock::duration total{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const printer::ListReply reply = printer::GetValList(printer::CmdName_bitmaps);
    listed = downloads::ParseTextImageList(platform::FromAnsi(reply.bytes)).names.size();
    total += std::chrono::steady_clock::now() - start;
  }
  printer::PrtLibClosePort();
  printer::PrtLibDestroy();
  state.counters["ms_per_list"] = std::chrono::duration<double, std::milli>(total).count() / state.iterations();
  state.counters["names_listed"] = static_cast<double>(listed);
}

BENCHMARK(BM_StoredImageList)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
