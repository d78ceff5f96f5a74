#pragma once
// The records of facts the window glue hands on, as the running program
// gives them: what the value-list builders read (the selected model, the
// protocol, the language, the edition code, the run modes of the start
// switches and the per-printer options) and what the command-language
// exchanges work on.
#include "program/CommandLanguageIo.h"
#include "program/value_lists/ValueListContext.h"

namespace program {

valuelists::ValueListContext ProgramListContext();
CommandLanguageEnv ProgramCommandLanguageEnv();

}  // namespace program
