#pragma once
// What the panels' key-protocol exchanges take of the run beside the model:
// the zone byte their packets carry and the legacy-dialect permission. The
// window glue builds it from the start switches and hands it in.
#include <cstdint>

#include "core/StartSwitches.h"

namespace mainwindow {

struct PanelRun {
  std::uint8_t zone = 1;       // 0 in factory mode: the parameters are unlocked first
  bool legacyDialect = false;  // the companion library permits the legacy dialect

  bool FactoryZone() const { return zone == 0; }
};

inline PanelRun PanelRunOf(const core::StartSwitches& switches) {
  return {static_cast<std::uint8_t>(switches.paramZone), switches.legacyDialectPermission == 1};
}

}  // namespace mainwindow
