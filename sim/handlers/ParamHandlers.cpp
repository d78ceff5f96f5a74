// getval and setval: the text protocol's parameters. A known key is answered
// with its value and a NUL in one write; an unknown key is not answered; a
// setval is answered "OK" only for the keys the personality names. A
// printer of the key protocol keeps its text keys (versions, resolution) but
// takes no setval.
#include "../HandlerRegistry.h"

namespace sim {

void RegisterParamHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "getval", {}, [](SimContext& ctx) {
    if (const auto value = ctx.store.Text(ctx.frame.Key())) ctx.Reply(*value + '\0');
  });
  registry.On(FrameKind::TextCommand, "setval", {}, [](SimContext& ctx) {
    if (ctx.frame.words.size() < 2) return;
    // A key the personality answers is taken in either protocol.
    const bool answered = ctx.personality.answeredSetvals.contains(ctx.frame.Key());
    if (!ctx.personality.SpeaksText() && !answered) return;
    ctx.store.SetText(ctx.frame.Key(), ctx.frame.words[1]);
    if (answered) ctx.Reply("OK");
  });
}

}  // namespace sim
