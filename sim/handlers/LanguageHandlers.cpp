// The command language ("ppl", key 312) and the DPL control-code set
// ("control_codes", key 325). A text-protocol printer takes the language by
// name ("tsc" and "tspl" both name TSPL) and the set by name; a key-protocol
// printer takes a language code of its own table (Personality::pplCodes) and
// the set's number. What the printer does not understand it ignores (the event
// log still shows the frame), so a read-back tells whether it took a value.
#include <QSet>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

constexpr std::uint16_t kPplKey = 0x0138;
constexpr std::uint16_t kControlCodesKey = 0x0145;

struct Choice {
  QByteArray textKey;
  QByteArray textPowerOn;
  QSet<QByteArray> words;  // compared in lower case
  std::uint16_t key;
  std::uint8_t keyPowerOn;
  bool (*takesCode)(const Personality&, std::uint8_t);
};

bool KnownLanguageCode(const Personality& p, std::uint8_t code) { return !p.PplOfCode(code).isEmpty(); }
bool KnownControlSet(const Personality&, std::uint8_t number) { return number <= 2 || number == 4; }

void Register(HandlerRegistry& registry, const Choice& c) {
  registry.On(FrameKind::TextCommand, "getval", c.textKey, [c](SimContext& ctx) {
    if (const auto stored = ctx.store.Text(c.textKey)) ctx.Reply(*stored + '\0');
    else if (ctx.personality.SpeaksText()) ctx.Reply(c.textPowerOn + '\0');
  });
  registry.On(FrameKind::TextCommand, "setval", c.textKey, [c](SimContext& ctx) {
    if (!ctx.personality.SpeaksText() || ctx.frame.words.size() < 2) return;
    if (c.words.contains(ctx.frame.words[1].toLower())) ctx.store.SetText(c.textKey, ctx.frame.words[1]);
  });
  const QByteArray slot = SimFrame::KeyNumberSlot(c.key);
  registry.On(FrameKind::KeyGet, "getkey", slot, [c](SimContext& ctx) {
    if (!ctx.personality.SpeaksKey()) return;
    const QByteArray value = ctx.store.Key(c.key).value_or(QByteArray(1, static_cast<char>(c.keyPowerOn)));
    ctx.Reply(value.leftJustified(ctx.frame.size, '\0', true));
  });
  registry.On(FrameKind::KeySet, "setkey", slot, [c](SimContext& ctx) {
    if (!ctx.personality.SpeaksKey() || ctx.frame.value.size() != 1) return;
    if (c.takesCode(ctx.personality, static_cast<std::uint8_t>(ctx.frame.value[0])))
      ctx.store.SetKeyInZone(c.key, ctx.frame.value, ctx.frame.zone);
  });
}

}  // namespace

void RegisterLanguageHandlers(HandlerRegistry& registry) {
  Register(registry, {"ppl", "ZPL", {"auto", "tsc", "tspl", "epl", "zpl", "dpl", "cpcl"}, kPplKey, 1,
                      KnownLanguageCode});
  Register(registry, {"control_codes", "standard", {"standard", "alternate", "alternate-2", "custom"},
                      kControlCodesKey, 0, KnownControlSet});
}

}  // namespace sim
