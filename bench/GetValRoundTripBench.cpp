// getval round trips against the simulated printer on loopback TCP. The
// standard reader waits 20 ms before its first poll and a reply that is there
// by then ends it, so 20 ms is the least a round trip can take; the counters
// show the time per round trip and how far above that floor it lies.
#include <benchmark/benchmark.h>

#include <chrono>

#include "SimPort.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/TextCommands.h"

namespace {

constexpr double kReaderFloorMs = 20.0;  // GetVal's wait before its first poll
constexpr int kRoundTrips = 200;

void BM_GetValRoundTrip(benchmark::State& state) {
  auto personality = sim::FindPersonality(QStringLiteral(NV_SIM_PERSONALITIES), QStringLiteral("sim-text-203"));
  sim::SimulatedPrinter printer(*personality);
  if (!OpenCurrentPortOnSim(state, printer)) return;
  int misses = 0;
  std::chrono::steady_clock::duration total{};
  for (auto _ : state) {
    int count = 0;
    QString text;
    const auto start = std::chrono::steady_clock::now();
    printer::GetVal(printer::CmdName_speed, count, text);
    total += std::chrono::steady_clock::now() - start;
    if (text != QStringLiteral("4")) ++misses;
  }
  printer::PrtLibClosePort();
  printer::PrtLibDestroy();
  const double perTripMs = std::chrono::duration<double, std::milli>(total).count() / state.iterations();
  state.counters["ms_per_round_trip"] = perTripMs;
  state.counters["reader_floor_ms"] = kReaderFloorMs;
  state.counters["overhead_pct"] = (perTripMs - kReaderFloorMs) / kReaderFloorMs * 100.0;
  state.counters["wrong_replies"] = misses;
}

BENCHMARK(BM_GetValRoundTrip)->Iterations(kRoundTrips)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
