// Throughput of the download checksums over 64 MiB (each should pass 1 GB/s).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Checksums.h"

namespace {

// Times three checksum routines over one shared pseudo-random buffer. The first call builds it and
// later calls return the same bytes, so each benchmark fetches it before its timing loop to keep
// the fill out of the measurement.
const std::vector<std::uint8_t>& Data() {
  static const std::vector<std::uint8_t> data = [] {
    std::vector<std::uint8_t> d(64u << 20);
    std::uint32_t x = 12345;
    // The top byte is taken because the low bits of this generator, which wraps modulo 2^32,
    // repeat after short periods; the fixed seed gives every run the same data.
    for (auto& b : d) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    return d;
  }();
  return data;
}

void BM_Crc32Buf(benchmark::State& state) {
  const auto& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(core::Crc32Buf(d.data(), 0, d.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

void BM_Crc32Standard(benchmark::State& state) {
  const auto& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(core::Crc32Standard(d.data(), d.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

void BM_Sum16Buf(benchmark::State& state) {
  const auto& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(core::Sum16Buf(d.data(), d.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.size()));
}

}  // namespace

BENCHMARK(BM_Crc32Buf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32Standard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sum16Buf)->Unit(benchmark::kMillisecond);
