// Template offsets: setval "template" selects an item by its selection text
// (the item name up to the first comma); setval "template_offset" takes
// "name;X;Y" for the named item; getval "template_offset" answers "X;Y" of the
// selected item ("0;0" when never set), unless the item is silenced
// (Faults::silentTemplates). The offsets are tool commands, not parameters:
// printers of either parameter protocol take them as text. An offset command
// that is not a name and two whole numbers is refused as a command error.
#include <algorithm>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

const QByteArray kSelectedKey = QByteArrayLiteral("template");
QByteArray OffsetKey(const QByteArray& item) { return "template_offset:" + item; }

bool HasValue(const SimContext& ctx) { return ctx.frame.words.size() >= 2; }

bool WholeNumber(const QByteArray& text) {
  const QByteArray digits = text.startsWith('-') ? text.mid(1) : text;
  return !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

bool OffsetsWellFormed(const QList<QByteArray>& parts) {
  return parts.size() == 3 && !parts[0].isEmpty() && WholeNumber(parts[1]) && WholeNumber(parts[2]);
}

}  // namespace

void RegisterTemplateOffsetHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "setval", "template", [](SimContext& ctx) {
    if (!HasValue(ctx)) return;
    ctx.store.SetText(kSelectedKey, ctx.frame.words[1].split(',').front());
  });
  registry.On(FrameKind::TextCommand, "setval", "template_offset", [](SimContext& ctx) {
    const QByteArray value = HasValue(ctx) ? ctx.frame.words[1] : QByteArray();
    const QList<QByteArray> parts = value.split(';');
    if (!OffsetsWellFormed(parts))
      return ctx.Refuse(QStringLiteral("template_offset: \"%1\" is not name;X;Y").arg(QString::fromLatin1(value)));
    ctx.store.SetText(OffsetKey(parts[0]), parts[1] + ';' + parts[2]);
  });
  registry.On(FrameKind::TextCommand, "getval", "template_offset", [](SimContext& ctx) {
    const QByteArray item = ctx.store.Text(kSelectedKey).value_or(QByteArray());
    if (item.isEmpty() || ctx.faults.silentTemplates.contains(item)) return;
    ctx.Reply(ctx.store.Text(OffsetKey(item)).value_or(QByteArrayLiteral("0;0")) + '\0');
  });
}

}  // namespace sim
