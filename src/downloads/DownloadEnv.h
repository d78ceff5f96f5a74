#pragma once
// What the window hands a download flow or worker: the transfer in progress
// (one for the program, so two transfers never mix), the pause hook its step
// timers follow (virtual time in tests), the texts it shows, the device
// object whose port the firmware workers use when they are given none, and
// the prompts through which it tells and asks the user (boxes in the program).
#include <memory>

#include "core/Prompts.h"
#include "downloads/DownloadTexts.h"
#include "downloads/Steps.h"
#include "downloads/TransferState.h"

namespace printer {
class PrinterDevice;
}

namespace downloads {

struct DownloadEnv {
  TransferState& transfer;
  const StepPauseHook& pauses;
  TextLookup texts;
  printer::PrinterDevice* device = nullptr;
  std::shared_ptr<core::Prompts> prompts;
};

}  // namespace downloads
