// Files stored in the printer (Personality::stored): do "delete" with the
// kind ("labels") and the file's name removes it; a name the printer does not
// hold changes nothing.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterStoredFileHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "do", "delete", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    ctx.store.RemoveStored(ctx.frame.words[1], ctx.frame.words[2]);
  });
}

}  // namespace sim
