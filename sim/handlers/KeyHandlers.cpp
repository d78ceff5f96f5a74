// getkey and setkey: the binary key protocol, understood only by printers of
// that protocol. getkey is answered with exactly the value bytes (the stored
// value cut or zero-padded to the size asked); an unknown key is not answered.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterKeyHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::KeyGet, "getkey", {}, [](SimContext& ctx) {
    if (!ctx.personality.SpeaksKey()) return;
    const auto value = ctx.store.Key(ctx.frame.key);
    if (!value) return;
    QByteArray reply = value->left(ctx.frame.size);
    reply.append(ctx.frame.size - reply.size(), '\0');
    ctx.Reply(reply);
  });
  registry.On(FrameKind::KeySet, "setkey", {}, [](SimContext& ctx) {
    if (!ctx.personality.SpeaksKey()) return;
    ctx.store.SetKeyInZone(ctx.frame.key, ctx.frame.value, ctx.frame.zone);
  });
}

}  // namespace sim
