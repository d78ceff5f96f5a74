/*
 * Counts nested holds and signals only at 0 to 1 and 1 to 0; a surplus give is ignored.
 */
#include "config_pages/PrinterBusy.h"

namespace config {

void PrinterBusy::Take() {
  if (++holders_ == 1) emit Changed(true);
}

void PrinterBusy::Give() {
  if (holders_ == 0) return;
  if (--holders_ == 0) emit Changed(false);
}

ScopedPrinterBusy::ScopedPrinterBusy(PrinterBusy& busy) : busy_(busy) { busy_.Take(); }

ScopedPrinterBusy::~ScopedPrinterBusy() { busy_.Give(); }

}  // namespace config
