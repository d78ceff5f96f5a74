#pragma once
// The first part of a main window's start-up, the same for the full and the
// compact window: the language file and the language, the common message
// texts, the printer layer's error boxes and the device handle. It runs once
// per run: whichever window comes first runs it, a window opened later (the
// compact window from the developer's menu) finds it done.
#include "core/Notice.h"
#include "printer_io/Session.h"

namespace mainwindow {

// Owned by the application context: the first part of start-up has run.
struct SharedStartUpState {
  bool done = false;
};

// The language steps come before the device handle, so that a failed handle
// is reported in the run's language. ReportErrors becomes the printer layer's
// error sink. A failed handle fails the outcome (its notice names the code)
// and start-up goes on: every port operation then fails with the missing handle.
core::Outcome StartUpOnce(printer::ErrorSink reportErrors);

}  // namespace mainwindow
