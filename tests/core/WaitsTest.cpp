/*
 * Checks the waiting loop and the tick arithmetic on a virtual clock, so no real time passes.
 */
#include "core/Waits.h"

#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {

struct WaitCase {
  std::uint32_t ms;
  std::uint32_t elapsed;
  int sleeps;
};

class WaitMsTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitMsTest, SleepsInStepsOf50UntilPastTheWait) {
  platform::VirtualClock clock(0xFFFFFFC0u);  // the tick counter wraps during the wait
  platform::ScopedClock scope(clock);
  EXPECT_EQ(core::WaitMs(GetParam().ms), GetParam().elapsed);
  EXPECT_EQ(clock.SleepCount(), GetParam().sleeps);
}

// The loop stops once the elapsed time exceeds the wait: 149 ends at 150 after three sleeps, while
// 150 needs a fourth.
INSTANTIATE_TEST_SUITE_P(Cases, WaitMsTest,
                         ::testing::Values(WaitCase{0, 50, 1}, WaitCase{100, 150, 3}, WaitCase{149, 150, 3},
                                           WaitCase{150, 200, 4}));

TEST(TickDiff, AcrossTheWrapOfTheCounter) {
  // Unsigned subtraction wraps: 16 ticks up to zero and 16 beyond make 32.
  EXPECT_EQ(core::TickDiff(0xFFFFFFF0u, 16), 32u);
  EXPECT_EQ(core::TickDiff(100, 250), 150u);
}

}  // namespace
