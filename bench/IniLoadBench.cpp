// Loading a large INI file (a hostile or runaway settings or parameter file):
// the time per megabyte stays the same as the file grows, and the peak memory
// stays a small multiple of the file.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "platform/IniFile.h"

namespace {

QString WriteSample(const QTemporaryDir& dir, int megabytes) {
  const QString path = dir.filePath(QStringLiteral("large.ini"));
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

void BM_LoadIni(benchmark::State& state) {
  QTemporaryDir dir;
  const int megabytes = static_cast<int>(state.range(0));
  const QString path = WriteSample(dir, megabytes);
  const long before = PeakRssKb();
  for (auto _ : state) {
    platform::IniFile ini(path);
    benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("Section0"), QStringLiteral("Key999")));
  }
  state.SetBytesProcessed(state.iterations() * qint64(megabytes) * 1024 * 1024);
  state.counters["peak_growth_per_file_byte"] =
      double(PeakRssKb() - before) * 1024.0 / (double(megabytes) * 1024 * 1024);
}

}  // namespace

BENCHMARK(BM_LoadIni)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(2);
