// Loading a large INI file (a hostile or runaway settings or parameter file):
// the time per megabyte stays the same as the file grows, and the peak memory
// stays a small multiple of the file. BM_LoadIniGrowth holds the best load of
// a 50 MB file to at most 12 times the best load of a 5 MB one.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <limits>

#include "Figure.h"
#include "platform/IniFile.h"

namespace {

constexpr int kSmallMb = 5;
constexpr int kLargeMb = 50;
constexpr double kMaxGrowth = 12;  // ten times the text in at most twelve times the time
constexpr int kRounds = 5;

QString WriteSample(const QTemporaryDir& dir, int megabytes) {
  const QString path = dir.filePath(QStringLiteral("large%1.ini").arg(megabytes));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return path;
  const qint64 target = qint64(megabytes) * 1024 * 1024;
  for (int section = 0; file.size() < target; ++section) {
    QByteArray block = "[Section" + QByteArray::number(section) + "]\r\n";
    for (int key = 0; key < 1000; ++key)
      block += "Key" + QByteArray::number(key) + "=value of key " + QByteArray::number(key) + "\r\n";
    file.write(block);
  }
  return path;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// CPU time, the kernel's share (page faults) included: what a load costs,
// whatever else the machine runs.
double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One load as a reader pays for it: the file read and indexed, a value looked
// up, the memory given back.
void LoadOnce(const QString& path) {
  platform::IniFile ini(path);
  benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("Section0"), QStringLiteral("Key999")));
}

void BM_LoadIni(benchmark::State& state) {
  QTemporaryDir dir;
  const int megabytes = static_cast<int>(state.range(0));
  const QString path = WriteSample(dir, megabytes);
  const long before = PeakRssKb();
  for (auto _ : state) LoadOnce(path);
  state.SetBytesProcessed(state.iterations() * qint64(megabytes) * 1024 * 1024);
  state.counters["peak_growth_per_file_byte"] =
      double(PeakRssKb() - before) * 1024.0 / (double(megabytes) * 1024 * 1024);
}

// The small and the large file load in turn, so both meet the machine as it
// is; the best of each round counts.
void BM_LoadIniGrowth(benchmark::State& state) {
  QTemporaryDir dir;
  const QString small = WriteSample(dir, kSmallMb);
  const QString large = WriteSample(dir, kLargeMb);
  double bestSmall = std::numeric_limits<double>::infinity();
  double bestLarge = bestSmall;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      double start = CpuMs();
      LoadOnce(small);
      bestSmall = std::min(bestSmall, CpuMs() - start);
      start = CpuMs();
      LoadOnce(large);
      bestLarge = std::min(bestLarge, CpuMs() - start);
    }
  }
  const bench::Figure figure{"INI file load, 50 MB against 5 MB (best of " + std::to_string(kRounds) + ", CPU time)",
                             bench::Ms(bestLarge), bench::Ms(bestSmall), bestLarge / bestSmall,
                             bench::Figure::Goal::AtMost, kMaxGrowth};
  figure.Print();
  state.counters["small_ms"] = bestSmall;
  state.counters["large_ms"] = bestLarge;
  state.counters["growth"] = bestLarge / bestSmall;
  if (!figure.Met()) state.SkipWithError("the load grows faster than the file");
}

}  // namespace

BENCHMARK(BM_LoadIni)->Arg(kSmallMb)->Arg(kLargeMb)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadIniGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
