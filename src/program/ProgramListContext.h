#pragma once
// What the value-list builders read in the running program: the selected
// model, the protocol, the language, the edition code, the run modes (the
// start switches) and the per-printer options.
#include "program/value_lists/ValueListContext.h"

namespace program {

valuelists::ValueListContext ProgramListContext();

}  // namespace program
