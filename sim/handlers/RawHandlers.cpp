// Lines without the command prefix (commands of other printer languages).
// Recorded only.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterRawHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::RawLine, {}, {}, [](SimContext&) {});
}

}  // namespace sim
