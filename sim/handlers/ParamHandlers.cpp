// getval and setval: the text protocol's parameters. A known key is answered
// with its value and a NUL in one write; an unknown key is not answered. A
// printer of the key protocol keeps its text keys (versions, resolution) but
// takes no setval.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterParamHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "getval", {}, [](SimContext& ctx) {
    if (const auto value = ctx.store.Text(ctx.frame.Key())) ctx.Reply(*value + '\0');
  });
  registry.On(FrameKind::TextCommand, "setval", {}, [](SimContext& ctx) {
    if (!ctx.personality.SpeaksText() || ctx.frame.words.size() < 2) return;
    ctx.store.SetText(ctx.frame.Key(), ctx.frame.words[1]);
  });
}

}  // namespace sim
