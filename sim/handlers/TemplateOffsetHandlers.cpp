// Template offsets: setval "template" selects an item by its selection text
// (the item name up to the first comma); setval "template_offset" takes
// "name;X;Y" for the named item; getval "template_offset" answers "X;Y" of the
// selected item ("0;0" when never set), unless the item is silenced
// (Faults::silentTemplates). The offsets are tool commands, not parameters:
// printers of either parameter protocol take them as text.
#include "../HandlerRegistry.h"

namespace sim {
namespace {

const QByteArray kSelectedKey = QByteArrayLiteral("template");
QByteArray OffsetKey(const QByteArray& item) { return "template_offset:" + item; }

bool HasValue(const SimContext& ctx) { return ctx.frame.words.size() >= 2; }

}  // namespace

void RegisterTemplateOffsetHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "setval", "template", [](SimContext& ctx) {
    if (!HasValue(ctx)) return;
    ctx.store.SetText(kSelectedKey, ctx.frame.words[1].split(',').front());
  });
  registry.On(FrameKind::TextCommand, "setval", "template_offset", [](SimContext& ctx) {
    if (!HasValue(ctx)) return;
    const QList<QByteArray> parts = ctx.frame.words[1].split(';');
    if (parts.size() != 3) return;
    ctx.store.SetText(OffsetKey(parts[0]), parts[1] + ';' + parts[2]);
  });
  registry.On(FrameKind::TextCommand, "getval", "template_offset", [](SimContext& ctx) {
    const QByteArray item = ctx.store.Text(kSelectedKey).value_or(QByteArray());
    if (item.isEmpty() || ctx.faults.silentTemplates.contains(item)) return;
    ctx.Reply(ctx.store.Text(OffsetKey(item)).value_or(QByteArrayLiteral("0;0")) + '\0');
  });
}

}  // namespace sim
