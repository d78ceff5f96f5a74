// Files stored in the printer (FileCatalogue), in the text protocol: do
// "delete" with the kind and a name removes the file and answers "OK", or "NG"
// when the printer holds no such file (and a NUL, where the personality says
// so); do "print" with the kind and a name
// prints it. The storage handlers list them (StorageHandlers.cpp).
#include "../HandlerRegistry.h"

namespace sim {

void RegisterStoredFileHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "do", "delete", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    QByteArray answer = ctx.store.RemoveStored(ctx.frame.words[1], ctx.frame.words[2]) ? "OK" : "NG";
    if (ctx.personality.deleteReplyNul) answer += '\0';
    ctx.Reply(answer);
  });
  registry.On(FrameKind::TextCommand, "do", "print", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 3) return;
    ctx.store.Files().Print(ctx.frame.words[2], ctx.frame.words[1]);
  });
}

}  // namespace sim
