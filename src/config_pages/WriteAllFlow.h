#pragma once
// Writing the pages back to the printer, on the GUI thread: the write-all (Set)
// and the Set button of a single page. Both check and build every write before
// the first command leaves, then send unlock (factory mode), the writes,
// save, reset; the port is closed on every way out. Success is reported only
// when every command reached the printer; otherwise the failed ones are named.
#include <functional>

#include "config_pages/PageRegistry.h"

namespace config {

// What the write-all asks of the window, on the GUI thread.
struct WriteFlowUi {
  // Takes the controls and checks the values; shows the first problem and
  // answers false to stop before the port is opened.
  std::function<bool()> validate;
};

// Answers true when the sequence ran to its end and every write was sent. The
// pages write with the facts the flow takes once the protocol is known.
bool SetAllPages(const WriteFlowUi& ui, const PageFlow& flow);
bool SetParam(Page page, const PageFlow& flow);

}  // namespace config
