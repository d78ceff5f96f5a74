// getval round trips against the simulated printer on loopback TCP, side by
// side: with the full pauses (full_pauses=1: the reader's 20 ms before its
// first poll pass whole, so 20 ms is the least a round trip takes) and with
// waits that end at the reply's NUL (full_pauses=0: the bound is the round
// trip itself). The counters show the time per round trip.
#include <benchmark/benchmark.h>

#include <chrono>

#include "SimPort.h"
#include "printer_io/ReplyReaders.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "support/RunContext.h"

namespace {

constexpr double kReaderFloorMs = 20.0;  // GetVal's wait before its first poll
constexpr int kRoundTrips = 200;

void BM_GetValRoundTrip(benchmark::State& state) {
  testenv::RunContext run;
  const bool fullPauses = state.range(0) != 0;
  printer::CurrentSession().SetFullReplyPauses(fullPauses);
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
  state.counters["reader_floor_ms"] = fullPauses ? kReaderFloorMs : 0.0;
  state.counters["wrong_replies"] = misses;
  printer::CurrentSession().SetFullReplyPauses(false);
}

BENCHMARK(BM_GetValRoundTrip)
    ->ArgName("full_pauses")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kRoundTrips)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
