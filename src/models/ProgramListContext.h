#pragma once
// What the value-list builders read in the running program: the selected
// model, the protocol, the language, the edition code, the run modes (the
// start switches) and the per-printer options.
#include "models/value_lists/ValueListContext.h"

namespace models {

valuelists::ValueListContext ProgramListContext();

}  // namespace models
