// do: actions. The built-in ones need no answer; the event log records them.
// Command families that answer (transfers, file lists) register their own keys.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterActionHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "do", {}, [](SimContext&) {});
}

}  // namespace sim
