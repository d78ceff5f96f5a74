// The printer panel's and the option dialogs' keys: the five state bytes, the
// cutter count and the print mileage in the forms the models ask them, the
// serial number's binary key and the display language. The state and counter
// keys are answered by name in either protocol (the binary printers answer
// these queries by name too); a value a test stored answers instead of the
// power-on one. The state reply is the stored bytes exactly: no NUL follows,
// and a test may store fewer than five to play a short reply.
#include <array>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

struct Counter {
  const char* key;
  const char* powerOn;
};

// Cuts and mileage: millimetres behind "get_counter heat", inches behind "mileage".
constexpr std::array<Counter, 5> kCounters{{
    {"cutter_cnt", "1234"},
    {"get_counter cut", "1234"},
    {"get_counter heat", "750"},
    {"mileage", "12345"},
    {"mileage_reset", "321"},
}};

// No state reported: every bit set.
const QByteArray kNoState = QByteArray(5, '\xFF');

constexpr std::uint16_t kSerialKey = 0x0001;
constexpr std::uint16_t kDisplayLanguageKey = 0x01D3;
const std::array<QByteArray, 3> kDisplayLanguages{"0", "7", "3"};

QByteArray SerialField(const QByteArray& text) { return text.leftJustified(32, '\0', true); }

void RegisterKeyValue(HandlerRegistry& registry, std::uint16_t key, const QByteArray& powerOn) {
  const QByteArray slot = SimFrame::KeyNumberSlot(key);
  registry.On(FrameKind::KeyGet, "getkey", slot, [key, powerOn](SimContext& ctx) {
    if (!ctx.personality.SpeaksKey()) return;
    const QByteArray value = ctx.store.Key(key).value_or(powerOn);
    ctx.Reply(value.leftJustified(ctx.frame.size, '\0', true));
  });
  registry.On(FrameKind::KeySet, "setkey", slot, [key](SimContext& ctx) {
    if (ctx.personality.SpeaksKey()) ctx.store.SetKeyInZone(key, ctx.frame.value, ctx.frame.zone);
  });
}

}  // namespace

void RegisterPanelHandlers(HandlerRegistry& registry) {
  registry.On(FrameKind::TextCommand, "getval", "printer_status",
              [](SimContext& ctx) { ctx.Reply(ctx.store.Text("printer_status").value_or(kNoState)); });
  for (const Counter& counter : kCounters) {
    const QByteArray key = counter.key;
    const QByteArray powerOn = counter.powerOn;
    registry.On(FrameKind::TextCommand, "getval", key,
                [key, powerOn](SimContext& ctx) { ctx.Reply(ctx.store.Text(key).value_or(powerOn) + '\0'); });
  }
  RegisterKeyValue(registry, kSerialKey, SerialField("SN00000001"));
  RegisterKeyValue(registry, kDisplayLanguageKey, QByteArray(1, '\0'));
  registry.On(FrameKind::TextCommand, "getval", "display_language", [](SimContext& ctx) {
    if (ctx.personality.SpeaksText()) ctx.Reply(ctx.store.Text("display_language").value_or("0") + '\0');
  });
  registry.On(FrameKind::TextCommand, "setval", "display_language", [](SimContext& ctx) {
    if (!ctx.personality.SpeaksText() || ctx.frame.words.size() < 2) return;
    for (const QByteArray& language : kDisplayLanguages)
      if (ctx.frame.words[1] == language) ctx.store.SetText("display_language", language);
  });
}

}  // namespace sim
