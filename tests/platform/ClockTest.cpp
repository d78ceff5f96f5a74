/*
 * Checks that virtual time moves only by what is slept or advanced, and that a scoped clock
 * replaces the program's clock only within its scope.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

TEST(VirtualClock, SleepAdvancesInstantlyAndRunsTheHook) {
  platform::VirtualClock clock(100);
  platform::ScopedClock scope(clock);
  std::vector<std::uint32_t> seen;
  clock.SetOnAdvance([&](std::uint32_t tick) { seen.push_back(tick); });
  platform::Clock().Sleep(50);
  platform::Clock().Sleep(20);
  EXPECT_EQ(platform::Clock().TickCount(), 170u);
  EXPECT_EQ(clock.ElapsedMs(), 70u);
  EXPECT_EQ(clock.SleepCount(), 2);
  // The hook gets the tick after each sleep: 100 + 50, then 150 + 20.
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{150, 170}));
}

TEST(VirtualClock, TickCountWrapsLikeA32BitCounter) {
  platform::VirtualClock clock(0xFFFFFFF0u);
  // The start is 16 below 2^32, so 32 more wraps to 16.
  clock.Advance(32);
  EXPECT_EQ(clock.TickCount(), 16u);
}

TEST(Clock, RealClockIsRestored) {
  platform::VirtualClock clock(5);
  { platform::ScopedClock scope(clock); }
  EXPECT_NE(&platform::Clock(), static_cast<platform::IClock*>(&clock));
}
