#pragma once
// What the program asks of the companion command library at start: the port
// callbacks it talks to the printer through, and the developer's version probe.
namespace core {
class CommandsLibrary;
}

namespace program {

// Hands the message sink and the five port callbacks to the library.
void RegisterIoCallbacks(core::CommandsLibrary& cmds);
// In debug mode: asks the printer for its version through the library and
// drops the answer.
void DebugProbeVersion(core::CommandsLibrary& cmds);

}  // namespace program
