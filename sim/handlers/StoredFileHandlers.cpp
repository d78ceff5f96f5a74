// Files stored in the printer (FileCatalogue), in the text protocol: do
// "delete" with the kind and a name removes the file and answers "OK", or "NG"
// when the printer holds no such file; do "print" with the kind and a name
// prints it. The storage handlers list them (StorageHandlers.cpp).
#include "../HandlerRegistry.h"

namespace sim {

void RegisterStoredFileHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "do", "delete", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    ctx.Reply(ctx.store.RemoveStored(ctx.frame.words[1], ctx.frame.words[2]) ? "OK" : "NG");
  });
  registry.On(FrameKind::TextCommand, "do", "print", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    ctx.store.Files().Print(ctx.frame.words[2], ctx.frame.words[1]);
  });
}

}  // namespace sim
