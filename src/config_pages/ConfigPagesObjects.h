#pragma once
// The configuration pages' objects for the whole run: the handlers the pages
// register, the main window's hooks into the flows, the known resolution, the
// length unit, the printer-busy flag, the reads' tally and the per-model
// defaults file.
namespace core {
class AppContext;
}

namespace config {

// Makes those the context does not hold yet.
void MakeConfigPagesObjects(core::AppContext& context);

}  // namespace config
