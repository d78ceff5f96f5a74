// Start-up of the program on the offscreen platform: the time from starting
// its process to its main window painted, and the peak resident memory until
// then, side by side with a plain Qt window holding as many tabs, combo box
// entries and widgets of each kind, opened at the main window's size
// (PlainWindowProbe.cpp, the census the program's probe reports). Each run is a fresh process; the program's runs
// share one set of private settings folders, which an unmeasured first run
// fills as a first start does. The runs alternate, and the ratio is the median
// of each pair's ratio, so a load that comes and goes weighs on both sides;
// beside the time, the ratio of the processor time each process used up to its
// first paint, which a loaded machine stretches less.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "Figure.h"
#include "ProbeEnvironment.h"

namespace {

constexpr double kLimitMs = 300.0;
constexpr double kLimitMiB = 100.0;
constexpr double kLimitRatio = 1.3;
constexpr int kWaitMs = 15000;

struct ProbeRun {
  bool ok = false;
  double ms = 0;
  double cpuMs = 0;  // the process's processor time up to the first paint
  double peakMiB = 0;
  QStringList census;  // the program's window, by kind: "tabs=18", "combos=59", ...
};

ProbeRun RunProbe(const QTemporaryDir& home, const QString& program, const QStringList& args) {
  QProcess probe;
  probe.setProcessEnvironment(bench::ProbeEnvironment(home.path()));
  QElapsedTimer clock;
  clock.start();
  probe.start(program, args);
  ProbeRun run;
  while (probe.canReadLine() || probe.waitForReadyRead(kWaitMs)) {
    const QByteArray line = probe.readLine().trimmed();
    if (line.startsWith("shown ")) {
      run.ms = double(clock.nsecsElapsed()) / 1e6;
      const QList<QByteArray> fields = line.mid(6).split(' ');
      run.peakMiB = fields.value(0).toDouble() / 1024.0;
      run.cpuMs = fields.value(1).toDouble();
      run.ok = true;
    } else if (line.startsWith("widgets ")) {
      run.census = QString::fromLatin1(line.mid(8)).split(u' ', Qt::SkipEmptyParts);
    }
  }
  probe.waitForFinished(kWaitMs);
  return run;
}

ProbeRun RunProgram(const QTemporaryDir& home) {
  return RunProbe(home, QStringLiteral(NV_STARTUP_PROBE), {QStringLiteral("-EN")});
}

ProbeRun RunPlainWindow(const QTemporaryDir& home, const QStringList& census) {
  return RunProbe(home, QStringLiteral(NV_PLAIN_WINDOW_PROBE), census);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_StartupToMainWindow(benchmark::State& state) {
  const QTemporaryDir home;
  const QTemporaryDir plainHome;
  const ProbeRun first = RunProgram(home);
  if (!first.ok || first.census.isEmpty()) {
    state.SkipWithError("the program did not show its main window");
    return;
  }
  RunPlainWindow(plainHome, first.census);
  double totalMs = 0, worstMs = 0, worstMiB = 0, plainTotalMs = 0, cpuTotalMs = 0, plainCpuTotalMs = 0;
  std::vector<double> ratios, cpuRatios;
  for (auto _ : state) {
    const ProbeRun run = RunProgram(home);
    const ProbeRun plain = RunPlainWindow(plainHome, first.census);
    if (!run.ok || !plain.ok) {
      state.SkipWithError(run.ok ? "the plain window did not show" : "the program did not show its main window");
      return;
    }
    state.SetIterationTime(run.ms / 1000.0);
    totalMs += run.ms;
    plainTotalMs += plain.ms;
    ratios.push_back(run.ms / plain.ms);
    cpuTotalMs += run.cpuMs;
    plainCpuTotalMs += plain.cpuMs;
    if (plain.cpuMs > 0) cpuRatios.push_back(run.cpuMs / plain.cpuMs);
    worstMs = std::max(worstMs, run.ms);
    worstMiB = std::max(worstMiB, run.peakMiB);
  }
  const double runs = double(state.iterations());
  const double meanMs = totalMs / runs;
  const double ratio = Median(ratios);
  state.counters["mean_ms"] = meanMs;
  state.counters["worst_ms"] = worstMs;
  state.counters["peak_MiB"] = worstMiB;
  state.counters["limit_ms"] = kLimitMs;
  state.counters["limit_MiB"] = kLimitMiB;
  state.counters["plain_mean_ms"] = plainTotalMs / runs;
  state.counters["ratio_to_plain"] = ratio;
  state.counters["cpu_mean_ms"] = cpuTotalMs / runs;
  state.counters["plain_cpu_mean_ms"] = plainCpuTotalMs / runs;
  if (!cpuRatios.empty()) state.counters["cpu_ratio_to_plain"] = Median(cpuRatios);
  state.counters["limit_ratio"] = kLimitRatio;
  state.counters["within_limits"] = meanMs <= kLimitMs && worstMiB <= kLimitMiB && ratio <= kLimitRatio ? 1 : 0;
  state.SetLabel(("plain window: " + first.census.join(u' ')).toStdString());
  const std::string count = std::to_string(state.iterations()) + " runs";
  bench::Figure{"Start-up to the main window painted against a plain Qt window of as many tabs, combos and widgets "
                "at the same size (means of " + count + "; the ratio is the median of the paired runs' ratios)",
                bench::Ms(meanMs), bench::Ms(plainTotalMs / runs), ratio, bench::Figure::Goal::AtMost, kLimitRatio}
      .Print();
  bench::Figure{"Start-up to the main window painted (mean of " + count + ")", bench::Ms(meanMs), bench::Ms(kLimitMs),
                meanMs / kLimitMs, bench::Figure::Goal::AtMost, 1}
      .Print();
  bench::Figure{"Peak memory until the main window painted (worst of " + count + ")", bench::Number(worstMiB) + " MiB",
                bench::Number(kLimitMiB) + " MiB", worstMiB / kLimitMiB, bench::Figure::Goal::AtMost, 1}
      .Print();
}

BENCHMARK(BM_StartupToMainWindow)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
