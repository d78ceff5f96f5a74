// A full read of the common page against the simulated printer on loopback
// TCP, for a text-protocol and a binary-protocol model, side by side with the
// full pauses (full_pauses=1) and with waits that end at each complete reply
// (full_pauses=0). The pauses that pass whole go through the program's clock;
// a counting clock adds them up beside the time a read takes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>

#include "SimPort.h"
#include "catalog/ModelCatalog.h"
#include "catalog/SelectedModel.h"
#include "config_pages/CommonPage.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PageRegistry.h"
#include "config_pages/PrinterResolution.h"
#include "config_pages/ReadProgress.h"
#include "core/AppContext.h"
#include "core/StartSwitches.h"
#include "program/ParamValueLists.h"
#include "platform/Clock.h"
#include "printer_io/Session.h"
#include "printer_io/TextCommands.h"
#include "support/RunContext.h"

namespace {

// The real clock, with every requested sleep added up.
class CountingClock : public platform::IClock {
 public:
  explicit CountingClock(platform::IClock& real) : real_(real) {}
  std::uint32_t TickCount() override { return real_.TickCount(); }
  // Adds the requested milliseconds before passing the sleep on, so the sum holds what callers
  // asked for, not how long the system really slept.
  void Sleep(int ms) override {
    slept_ += ms;
    real_.Sleep(ms);
  }
  QDateTime Now() override { return real_.Now(); }
  void ProcessEvents() override { real_.ProcessEvents(); }
  long long SleptMs() const { return slept_; }

 private:
  // Held by reference, so the wrapped clock must outlive this one.
  platform::IClock& real_;
  // Atomic, so sleeps requested from more than one thread would still add up without loss.
  std::atomic<long long> slept_{0};
};

void ReadCommonPageOf(benchmark::State& state, const char* model, int protocolMode) {
  testenv::RunContext run;
  printer::CurrentSession().SetFullReplyPauses(state.range(0) != 0);
  QTemporaryDir home;
  // Points the settings, data and cache folders into the temporary directory before the catalog
  // and the context are used; the directory lasts until the function returns.
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(var, (home.path() + QLatin1Char('/') + QLatin1String(var)).toUtf8());
  catalog::LoadModelCatalog(QStringLiteral(NV_SOURCE_DIR "/resources/ModelCatalog.ini"));
  core::Context().Get<catalog::SelectedModel>().SetPrtName(QString::fromLatin1(model));
  printer::CurrentSession().SetProtocolMode(protocolMode);
  auto personality = sim::FindPersonality(QStringLiteral(NV_SIM_MODEL_PERSONALITIES), QString::fromLatin1(model));
  sim::SimulatedPrinter printer(*personality);
  // On failure the benchmark is already marked skipped, so the function returns without entering
  // the timing loop.
  if (!OpenCurrentPortOnSim(state, printer)) return;
  // The current clock is taken before the next line replaces it, so the counter forwards to that
  // clock and not to itself. Being declared first, it also outlives the scope that installs it.
  // Pauses while the port opened came earlier and are not in the sum.
  CountingClock clock(platform::Clock());
  platform::ScopedClock scoped(clock);
  core::AppContext& context = core::Context();
  const config::PageEnv facts = config::MakePageEnv({.selected = context.Get<catalog::SelectedModel>(),
                                                     .session = printer::CurrentSession(),
                                                     .switches = core::Switches(),
                                                     .debugMode = false,
                                                     .resolution = context.Get<config::KnownResolution>(),
                                                     .unit = context.Get<config::LengthUnit>(),
                                                     .language = core::Language(),
                                                     .edition = nullptr,
                                                     .device = nullptr,
                                                     .hooks = context.Get<config::ConfigHooks>()});
  const config::CommonPageEnv env = config::ModelEnv(context.Find<program::ParamValueLists>(), facts);
  int failures = 0;
  std::chrono::steady_clock::duration total{};
  for (auto _ : state) {
    // Each read starts with a fresh page and tally, built before the start time is taken so that
    // their construction stays out of the total.
    config::CommonPageState page;
    config::ReadTally tally;
    const auto start = std::chrono::steady_clock::now();
    // A failed read is counted but its time still enters the total, so ms_per_read describes whole
    // reads only when failed_reads is 0.
    if (!config::ReadCommonPage(page, env, tally)) ++failures;
    total += std::chrono::steady_clock::now() - start;
  }
  printer::PrtLibClosePort();
  printer::PrtLibDestroy();
  // The average over all iterations: 5,000 ms in total over 20 reads gives 250 ms per read.
  const double readMs = std::chrono::duration<double, std::milli>(total).count() / state.iterations();
  const double waitsMs = static_cast<double>(clock.SleptMs()) / state.iterations();
  state.counters["ms_per_read"] = readMs;
  state.counters["whole_pauses_ms"] = waitsMs;
  state.counters["failed_reads"] = failures;
  printer::CurrentSession().SetFullReplyPauses(false);
}

void BM_ReadCommonPageText(benchmark::State& state) { ReadCommonPageOf(state, "Arvel A4-R", 2); }
void BM_ReadCommonPageBinary(benchmark::State& state) { ReadCommonPageOf(state, "Pexa P6", 1); }

// With the read's full pauses and without them.
void FullPausesAndNone(benchmark::internal::Benchmark* b) {
  // Twenty iterations for either setting, so both averages rest on the same number of reads. Real
  // time is reported because a read that sleeps or waits for replies uses little processor time.
  b->ArgName("full_pauses")->Arg(1)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Two models with two pause settings each make four runs.
BENCHMARK(BM_ReadCommonPageText)->Apply(FullPausesAndNone);
BENCHMARK(BM_ReadCommonPageBinary)->Apply(FullPausesAndNone);

}  // namespace
