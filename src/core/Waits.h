#pragma once
// Waits that keep the events flowing, on the platform clock.
#include <cstdint>

namespace core {

// Waits more than ms milliseconds with events processed; returns the elapsed time.
std::uint32_t WaitMs(std::uint32_t ms);
// Ticks from Start to Now across the wrap of the tick counter.
inline std::uint32_t TickDiff(std::uint32_t start, std::uint32_t now) { return now - start; }

}  // namespace core
