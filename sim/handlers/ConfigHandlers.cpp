// The configuration pages' parameters. A text-protocol printer answers their
// text keys with words and numbers as text; a key-protocol printer answers
// their key numbers with little-endian numbers of the parameter's own size. A
// parameter never set answers its power-on value in the personality's form,
// cut or zero-padded to the size asked like every key. A few parameters are
// answered whatever the protocol (the printer keeps them in the other form
// only). A text set with a malformed value is ignored, as a printer ignores
// what it does not understand; the event log still shows it.
#include <QtEndian>
#include <initializer_list>
#include <vector>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

enum class Form { Words, Number, Signed, Any };

struct TextParam {
  QByteArray key;
  QByteArray powerOn;
  Form form;
  std::vector<QByteArray> words;  // Form::Words: the accepted words, compared ignoring case
  bool anyProtocol = false;
};

struct KeyParam {
  std::uint16_t key;
  std::uint8_t size;
  qint64 powerOn;
  bool anyProtocol = false;
};

const std::vector<QByteArray> kOnOff{"on", "off"};
const std::vector<QByteArray> kMediaActions{"feed", "calibration", "none"};

const std::vector<TextParam>& TextParams() {
  static const std::vector<TextParam> params{
      {"sw_ribbon", "on", Form::Words, kOnOff},
      {"print_mode", "tear", Form::Words, {"tear", "peel", "cutter", "roll_cutter", "recycle", "none"}},
      {"max_length", "800", Form::Number, {}},
      {"tear_off", "0", Form::Signed, {}},
      {"sensor_select", "auto", Form::Words, {"auto", "transmissive", "reflective"}},
      {"media_power_up", "feed", Form::Words, kMediaActions},
      {"head_close", "feed", Form::Words, kMediaActions},
      {"buzzer", "2", Form::Number, {}},
      {"speed", "4", Form::Number, {}},
      {"density", "10", Form::Number, {}},
      {"media_sensor", "gap", Form::Words, {"gap", "black_mark", "continuous"}},
      {"reprint_after_error", "on", Form::Words, kOnOff},
      {"heat_adj", "0", Form::Signed, {}, true},
      {"code_page", "1", Form::Any, {}},
      {"serial_no", "SN00000001", Form::Any, {}, true},
  };
  return params;
}

const std::vector<KeyParam>& KeyParams() {
  static const std::vector<KeyParam> params{
      {0x0139, 1, 1},  // ribbon on
      {0x0100, 1, 2},  // print mode: tear
      {0x0106, 1, 0},  // cutter kind
      {0x00CD, 1, 0, true},  // cutter type
      {0x00D5, 1, 0},  {0x019A, 1, 0},  {0x01B2, 1, 0},  {0x00F2, 1, 0},
      {0x00D2, 2, 800},  // maximum length, dots
      {0x00D0, 2, 0},  // tear-off, dots
      {0x00D1, 1, 1},  {0x00EA, 1, 1},  {0x00F1, 1, 1},
      {0x0193, 1, 1},  {0x0194, 1, 2},  // buzzer on, volume 2
      {0x00CA, 2, 4},  {0x00CB, 1, 10}, {0x00CE, 1, 2}, {0x00EC, 1, 1},
      {0x01DA, 1, 0, true},  // mileage switch
      {0x0114, 4, 0, true},  // authorization count
      {0x0142, 2, 1},  // code page
  };
  return params;
}

// The reply to getval "nfc_ribbon_info": 56 bytes, the ribbon length in the last four.
constexpr int kNfcInfoSize = 56;
constexpr quint32 kNfcRibbonLength = 300000;

bool Answers(const SimContext& ctx, bool anyProtocol, Protocol protocol) {
  return anyProtocol || ctx.personality.protocol == protocol;
}

bool IsNumber(const QByteArray& value, bool signedAllowed) {
  bool ok = false;
  if (signedAllowed) value.toLongLong(&ok);
  else value.toULongLong(&ok);
  return ok && !value.startsWith('+');
}

bool WellFormed(const TextParam& p, const QByteArray& value) {
  switch (p.form) {
    case Form::Words:
      for (const QByteArray& w : p.words)
        if (value.compare(w, Qt::CaseInsensitive) == 0) return true;
      return false;
    case Form::Number: return IsNumber(value, false);
    case Form::Signed: return IsNumber(value, true);
    case Form::Any: return true;
  }
  return false;
}

QByteArray LittleEndian(qint64 value, int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((static_cast<quint64>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

void RegisterText(HandlerRegistry& registry, const TextParam& p) {
  registry.On(FrameKind::TextCommand, "getval", p.key, [p](SimContext& ctx) {
    if (const auto stored = ctx.store.Text(p.key)) ctx.Reply(*stored + '\0');
    else if (Answers(ctx, p.anyProtocol, Protocol::Text)) ctx.Reply(p.powerOn + '\0');
  });
  registry.On(FrameKind::TextCommand, "setval", p.key, [p](SimContext& ctx) {
    if (!Answers(ctx, p.anyProtocol, Protocol::Text) || ctx.frame.words.size() < 2) return;
    if (WellFormed(p, ctx.frame.words[1])) ctx.store.SetText(p.key, ctx.frame.words[1]);
  });
}

void RegisterKey(HandlerRegistry& registry, const KeyParam& p) {
  const QByteArray slot = SimFrame::KeyNumberSlot(p.key);
  registry.On(FrameKind::KeyGet, "getkey", slot, [p](SimContext& ctx) {
    if (!Answers(ctx, p.anyProtocol, Protocol::Key)) return;
    const auto stored = ctx.store.Key(p.key);
    const QByteArray value = stored ? *stored : LittleEndian(p.powerOn, p.size);
    ctx.Reply(value.leftJustified(ctx.frame.size, '\0', true));
  });
  registry.On(FrameKind::KeySet, "setkey", slot, [p](SimContext& ctx) {
    if (!Answers(ctx, p.anyProtocol, Protocol::Key)) return;
    ctx.store.SetKeyInZone(p.key, ctx.frame.value, ctx.frame.zone);
  });
}

}  // namespace

void RegisterConfigHandlers(HandlerRegistry& registry) {
  for (const TextParam& p : TextParams()) RegisterText(registry, p);
  for (const KeyParam& p : KeyParams()) RegisterKey(registry, p);
  registry.On(FrameKind::TextCommand, "getval", "nfc_ribbon_info", [](SimContext& ctx) {
    if (const auto stored = ctx.store.Text("nfc_ribbon_info")) {
      ctx.Reply(*stored);
      return;
    }
    QByteArray info(kNfcInfoSize, '\0');
    qToLittleEndian(kNfcRibbonLength, info.data() + kNfcInfoSize - 4);
    ctx.Reply(info);
  });
}

}  // namespace sim
