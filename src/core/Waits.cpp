/*
 * Polls the tick counter between 50 ms sleeps until elapsed time exceeds ms, so even WaitMs(0)
 * normally sleeps once.
 */
#include "core/Waits.h"

#include "platform/Clock.h"

namespace core {

std::uint32_t WaitMs(std::uint32_t ms) {
  platform::IClock& clock = platform::Clock();
  const std::uint32_t start = clock.TickCount();
  for (;;) {
    const std::uint32_t elapsed = TickDiff(start, clock.TickCount());
    if (elapsed > ms) return elapsed;
    clock.Sleep(50);
    clock.ProcessEvents();
  }
}

}  // namespace core
