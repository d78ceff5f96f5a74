// How the simulated printer's receivers scale: each transfer method's stream,
// cut as the printer's reads take it, as one file of 64 MiB and as one of
// 8 MiB. A receiver is linear when the 64 MiB file costs at most 9 times the
// 8 MiB one ("ratio"). The small file is measured as one of eight the printer
// receives in a row, so both sizes fill the same memory and the comparison
// is of the work, not of what the caches hold. The cost is this thread's user
// CPU time, averaged over as many runs as make half a second.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "support/ReceiverFeeds.h"

namespace {

using testenv::FeedKind;

// The seconds one file of Size costs among Files of them.
double AverageSeconds(FeedKind kind, qsizetype size, int files, bool* whole) {
  constexpr double kMeasuredSeconds = 0.5;
  constexpr int kMostRuns = 128;
  const testenv::ReceiverFeed feed = testenv::MakeFeed(kind, size);
  double total = 0;
  int runs = 0;
  *whole = true;
  while (total < kMeasuredSeconds && runs < kMostRuns) {
    bool arrived = false;
    total += testenv::FeedSeconds(feed, files, &arrived);
    *whole = *whole && arrived;
    ++runs;
  }
  return total / runs / files;
}

void BM_SimReceiver(benchmark::State& state) {
  // Large buffers come fresh from the system at either size, as in the first
  // transfer of a run: the allocator's reuse of freed memory up to 32 MiB
  // would spare the small size the cost of first touching its pages.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  const auto kind = static_cast<FeedKind>(state.range(0));
  constexpr qsizetype kSmall = 8 << 20;
  constexpr qsizetype kLarge = 64 << 20;
  for (auto _ : state) {
    bool smallWhole = false;
    bool largeWhole = false;
    const double small = AverageSeconds(kind, kSmall, kLarge / kSmall, &smallWhole);
    const double large = AverageSeconds(kind, kLarge, 1, &largeWhole);
    state.SetIterationTime(large);
    state.counters["s_8MiB"] = small;
    state.counters["s_64MiB"] = large;
    state.counters["ratio"] = large / small;
    state.counters["MiB_s"] = 64.0 / large;
    if (!smallWhole || !largeWhole) state.SkipWithError("the printer did not assemble the file whole");
  }
}

BENCHMARK(BM_SimReceiver)
    ->ArgName("feed")
    ->DenseRange(static_cast<int>(FeedKind::Blocks), static_cast<int>(FeedKind::ZplImage))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
