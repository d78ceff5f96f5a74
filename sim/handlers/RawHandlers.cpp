// Lines without the command prefix (commands of other printer languages):
// recorded, and those that reach the stored files answered.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterRawHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::RawLine, {}, {}, [](SimContext& ctx) { AnswerPrinterLanguageLine(ctx); });
}

}  // namespace sim
