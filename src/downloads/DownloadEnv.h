#pragma once
// What the window hands a download flow or worker: the transfer in progress
// (one for the program, so two transfers never mix), the pause hook its step
// timers follow (virtual time in tests), the texts it shows and the device
// object whose port the firmware workers use when they are given none.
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
};

}  // namespace downloads
