// Start-up of the program on the offscreen platform: the time from starting
// its process to its main window painted, and the peak resident memory until
// then. Each run is a fresh process; all share one set of private settings
// folders, which an unmeasured first run fills as a first start does.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "Figure.h"

namespace {

constexpr double kLimitMs = 300.0;
constexpr double kLimitMiB = 100.0;
constexpr int kWaitMs = 15000;

struct ProbeRun {
  bool ok = false;
  double ms = 0;
  double peakMiB = 0;
};

ProbeRun RunProbe(const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    env.insert(QLatin1String(var), home.path() + u'/' + QLatin1String(var));
  QProcess probe;
  probe.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  probe.start(QStringLiteral(NV_STARTUP_PROBE), {QStringLiteral("-EN")});
  ProbeRun run;
  while (probe.waitForReadyRead(kWaitMs)) {
    const QByteArray line = probe.readLine().trimmed();
    if (!line.startsWith("shown ")) continue;
    run.ms = double(clock.nsecsElapsed()) / 1e6;
    run.peakMiB = line.mid(6).toDouble() / 1024.0;
    run.ok = true;
    break;
  }
  probe.waitForFinished(kWaitMs);
  return run;
}

void BM_StartupToMainWindow(benchmark::State& state) {
  const QTemporaryDir home;
  if (!RunProbe(home).ok) {
    state.SkipWithError("the program did not show its main window");
    return;
  }
  double totalMs = 0, worstMs = 0, worstMiB = 0;
  for (auto _ : state) {
    const ProbeRun run = RunProbe(home);
    if (!run.ok) {
      state.SkipWithError("the program did not show its main window");
      return;
    }
    state.SetIterationTime(run.ms / 1000.0);
    totalMs += run.ms;
    worstMs = std::max(worstMs, run.ms);
    worstMiB = std::max(worstMiB, run.peakMiB);
  }
  const double meanMs = totalMs / double(state.iterations());
  state.counters["mean_ms"] = meanMs;
  state.counters["worst_ms"] = worstMs;
  state.counters["peak_MiB"] = worstMiB;
  state.counters["limit_ms"] = kLimitMs;
  state.counters["limit_MiB"] = kLimitMiB;
  state.counters["within_limits"] = meanMs <= kLimitMs && worstMiB <= kLimitMiB ? 1 : 0;
  const std::string runs = std::to_string(state.iterations()) + " runs";
  bench::Figure{"Start-up to the main window painted (mean of " + runs + ")", bench::Ms(meanMs), bench::Ms(kLimitMs),
                meanMs / kLimitMs, bench::Figure::Goal::AtMost, 1}
      .Print();
  bench::Figure{"Peak memory until the main window painted (worst of " + runs + ")", bench::Number(worstMiB) + " MiB",
                bench::Number(kLimitMiB) + " MiB", worstMiB / kLimitMiB, bench::Figure::Goal::AtMost, 1}
      .Print();
}

BENCHMARK(BM_StartupToMainWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
