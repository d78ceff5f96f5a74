#pragma once
// The benchmarks' way to the simulated printer: it listens on loopback TCP and
// the program's current port is opened on it.
#include <benchmark/benchmark.h>

#include "SimServer.h"
#include "printer_io/PortAccess.h"
#include "printer_io/Session.h"

// False, with the benchmark marked skipped, when the printer does not start or
// the port does not open. The caller closes the port and frees the handle.
inline bool OpenCurrentPortOnSim(benchmark::State& state, sim::SimulatedPrinter& printer) {
  if (!printer.StartTcp()) {
    state.SkipWithError("the simulated printer did not start");
    return false;
  }
  printer::CurrentSession().SetPortDescriptor(printer.NetDescriptor());
  printer::PrtLibCreate();
  if (printer::PrtLibOpenPort(printer::CurrentSession().PortDescriptor()) != 0) {
    state.SkipWithError("the port did not open");
    return false;
  }
  return true;
}
