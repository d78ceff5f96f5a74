// The simulated printer's receivers do work in proportion to the file: for
// each method, one file of 16 MiB costs about 8 times one of 2 MiB (measured
// as one of eight in a row, so both sizes fill the same memory). The bound
// here is 24 times, about the middle between linear (8) and quadratic (64) on
// a log scale: a fast receiver spends a few milliseconds on 16 MiB, where the
// caches and a loaded machine move the ratio well past 8, while a receiver
// that searched or copied what it had already received for every new piece
// (45 times for the old image decoder) stays above it. bench_sim_receivers measures 8 and 64 MiB
// against the finer bound of 9 times.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/ReceiverFeeds.h"

namespace {

using testenv::FeedKind;

struct ScalingCase {
  const char* name;
  FeedKind kind;
};

void PrintTo(const ScalingCase& c, std::ostream* os) { *os << c.name; }

// CPU seconds of one file of Size among Files of them: the best of as many
// runs as make Measured seconds, so that a burst of other work on a loaded
// machine, which can land on the runs of one size alone, does not count.
double SecondsPerFile(FeedKind kind, qsizetype size, int files, bool* whole) {
  constexpr double kMeasured = 0.2;
  constexpr int kMostRuns = 200;
  const testenv::ReceiverFeed feed = testenv::MakeFeed(kind, size);
  double total = 0;
  double best = -1;
  *whole = true;
  for (int runs = 0; total < kMeasured && runs < kMostRuns; ++runs) {
    bool arrived = false;
    const double seconds = testenv::FeedSeconds(feed, files, &arrived);
    total += seconds;
    best = best < 0 ? seconds : std::min(best, seconds);
    *whole = *whole && arrived;
  }
  return best / files;
}

class ReceiverScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(ReceiverScaling, EightTimesTheFileCostsAboutEightTimesAsMuch) {
  constexpr qsizetype kSmall = 2 << 20;
  constexpr qsizetype kLarge = 16 << 20;
  bool smallWhole = false;
  bool largeWhole = false;
  const double small = SecondsPerFile(GetParam().kind, kSmall, kLarge / kSmall, &smallWhole);
  const double large = SecondsPerFile(GetParam().kind, kLarge, 1, &largeWhole);
  EXPECT_TRUE(smallWhole && largeWhole) << "every file arrived whole";
  EXPECT_LE(large, 24 * small) << "2 MiB: " << small << " s, 16 MiB: " << large << " s";
}

INSTANTIATE_TEST_SUITE_P(Methods, ReceiverScaling,
                         ::testing::Values(ScalingCase{"Blocks", FeedKind::Blocks},
                                           ScalingCase{"FramedChunks", FeedKind::FramedChunks},
                                           ScalingCase{"UpdateFirmware", FeedKind::UpdateFirmware},
                                           ScalingCase{"DfuBody", FeedKind::DfuBody},
                                           ScalingCase{"DplFont", FeedKind::DplFont},
                                           ScalingCase{"ZplImage", FeedKind::ZplImage}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
