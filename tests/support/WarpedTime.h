#pragma once
// Virtual time for a run of the program: the clock stands still until a
// transfer's pause moves it, so the transfers' pauses cost no real time.
#include "core/AppContext.h"
#include "downloads/Steps.h"
#include "platform/Clock.h"

namespace testenv {

// The transfers' pauses advance `clock` instead of sleeping.
inline downloads::ScopedPauseHook WarpPauses(platform::VirtualClock& clock) {
  return {core::Context().Get<downloads::StepPauseHook>(), [&clock](int ms) {
            clock.Advance(ms);
            return 0;
          }};
}

// Each pause lasts a few real milliseconds instead, so that clicks come
// between a transfer's packets.
inline downloads::ScopedPauseHook SlowPauses() {
  return {core::Context().Get<downloads::StepPauseHook>(), [](int) { return 5; }};
}

// A virtual clock installed for the scope, with the transfers' pauses on it.
struct WarpedTime {
  platform::VirtualClock clock;
  platform::ScopedClock scoped{clock};
  downloads::ScopedPauseHook warp = WarpPauses(clock);
};

}  // namespace testenv
