// The configuration pages' and the factory identity's parameters. A text-protocol printer answers their
// text keys with words and numbers as text; a key-protocol printer answers
// their key numbers with little-endian numbers of the parameter's own size,
// 32-byte text fields, and addresses as 4- or 6-byte buffers. A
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

enum class Form { Words, Number, Signed, Hex, Any };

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
  QByteArray powerOnBytes = {};  // a text field or buffer: its bytes instead of the number
};

// A text field of the key protocol: the text, zero-padded to 32 bytes.
QByteArray Field(const char* text) { return QByteArray(text).leftJustified(32, '\0', true); }

const std::vector<QByteArray> kOnOff{"on", "off"};
const std::vector<QByteArray> kMediaActions{"feed", "calibration", "none"};
const std::vector<QByteArray> kOneZero{"1", "0"};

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
      // page 2
      {"cut_no_rewind", "1", Form::Words, kOneZero},
      {"labeller_enable", "on", Form::Words, kOnOff},
      {"learned_paper_cnt", "5", Form::Number, {}},
      {"mileage_surplus", "12000", Form::Number, {}, true},
      {"paper_height", "800", Form::Number, {}},
      {"print_last_label", "off", Form::Words, kOnOff},
      {"direction", "0", Form::Number, {}},
      {"demo_star_x", "0", Form::Number, {}},
      {"demo_star_y", "0", Form::Number, {}},
      {"column_offset", "0", Form::Signed, {}},
      {"row_offset", "0", Form::Signed, {}},
      {"print_width", "832", Form::Number, {}},
      {"pl_mark_length", "24", Form::Any, {}},
      {"pl_paper_length", "240", Form::Any, {}},
      {"sensor_gear", "0", Form::Words, {"0", "1"}},
      {"learn_threshold_level", "3", Form::Number, {}},
      {"print_height", "80", Form::Number, {}},
      // serial
      {"com_baud", "9600", Form::Number, {}},
      {"com_wordlength", "8", Form::Number, {}},
      {"com_parity", "none", Form::Words, {"none", "odd", "even"}},
      {"com_flow", "none", Form::Words, {"none", "rts/cts", "xon/xoff"}},
      {"com_stopbits", "1", Form::Number, {}},
      // Bluetooth
      {"bt_switch", "on", Form::Words, kOnOff},
      {"bt_name", "SIM-BT", Form::Any, {}},
      {"bt_pwd", "0000", Form::Any, {}},
      {"bt_mac", "00:1A:2B:3C:4D:01", Form::Any, {}},
      {"bt_multiconn", "disable", Form::Words, {"enable", "disable"}},
      {"bt_simple_pairing", "enable", Form::Words, {"enable", "disable"}},
      {"bt_randomaddr", "disable", Form::Words, {"enable", "disable"}},
      {"bt_svcmask", "ab12", Form::Any, {}},
      {"bt_get_version", "BTM V2.07", Form::Any, {}},
      // Ethernet and IPv6
      {"ethernet_switch", "on", Form::Words, kOnOff},
      {"eth_switch", "on", Form::Words, kOnOff},
      {"eth_dhcp", "on", Form::Words, kOnOff},
      {"eth_ip", "192.168.1.100", Form::Any, {}},
      {"eth_mask", "255.255.255.0", Form::Any, {}},
      {"eth_gateway", "192.168.1.1", Form::Any, {}},
      {"eth_mac", "00:1A:2B:3C:4D:02", Form::Any, {}},
      {"eth_ip_v6", "fe80::1a2b:3cff:fe4d:2", Form::Any, {}},
      {"eth_subnet_length_v6", "64", Form::Number, {}},
      {"eth_gateway_v6", "fe80::1", Form::Any, {}},
      // Wi-Fi
      // (the nine wlan_* keys of the interface are WlanHandlers.cpp's)
      {"wlan_key_require", "YES", Form::Words, {"YES", "NO"}},
      {"wlan_eap_mode", "off", Form::Words, {"off", "tls", "peap"}},
      {"wlan_eap_username", "", Form::Any, {}},
      {"wlan_eap_identify", "", Form::Any, {}},
      {"wifi_check_switch", "0", Form::Words, kOneZero},
      // ZPL and DPL emulation
      {"control_prefix", "~", Form::Any, {}},
      {"format_prefix", "^", Form::Any, {}},
      {"delimiter_char", ",", Form::Any, {}},
      {"label_width", "832", Form::Number, {}},
      {"soh_code", "01", Form::Hex, {}},
      {"stx_code", "02", Form::Hex, {}},
      {"cr_code", "0D", Form::Hex, {}},
      {"cntby_code", "5E", Form::Hex, {}},
      // RFID encoder and the intelligent variables: text keys whatever the protocol
      {"rfid_read_power", "20", Form::Number, {}, true},
      {"rfid_write_power", "22", Form::Number, {}, true},
      {"rfid_pos_offset", "0", Form::Number, {}, true},
      {"V00", "", Form::Any, {}, true},
      {"V01", "", Form::Any, {}, true},
      {"V02", "", Form::Any, {}, true},
      {"V03", "", Form::Any, {}, true},
      {"V04", "", Form::Any, {}, true},
      {"V05", "", Form::Any, {}, true},
      {"V06", "", Form::Any, {}, true},
      {"V07", "", Form::Any, {}, true},
      {"V08", "", Form::Any, {}, true},
      {"V09", "", Form::Any, {}, true},
      // factory identity
      {"company", "SimCo", Form::Any, {}},
      {"printer", "SIM-P", Form::Any, {}},
      {"model", "SIM-M", Form::Any, {}},
      {"printer_name", "SIM-P", Form::Any, {}},
      {"lcd_model", "SIM-LCD", Form::Any, {}},
      {"tph_model", "3", Form::Any, {}},
      {"sw_ether", "on", Form::Words, kOnOff},
      {"sw_com", "off", Form::Words, kOnOff},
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
      // page 2; the rows its groups read by key in any protocol mode answer in both
      {0x01BC, 1, 1},  {0x01BA, 1, 0},  {0x0103, 1, 1},  {0x0072, 1, 0},  {0x0151, 2, 0},  {0x013B, 2, 0},
      {0x0120, 1, 0, true},  {0x013A, 1, 0, true},  {0x010C, 2, 0, true},  {0x010B, 2, 0, true},
      {0x013C, 2, 0, true},  {0x00CF, 2, 0, true},
      {0x01B5, 32, 0, true, QByteArray(32, '\0')},  // client code: none
      {0x00CC, 2, 832},  {0x0236, 4, 24},  {0x0237, 4, 240},  {0x00F0, 1, 100},
      // serial: 9600 baud, no parity, one stop bit, eight data bits, RTS/CTS
      {0x006C, 4, 9600},  {0x006D, 1, 0},  {0x006E, 1, 1},  {0x006F, 1, 8},  {0x0070, 1, 4},
      // Bluetooth
      {0x008A, 1, 1},  {0x006A, 1, 0},
      {0x0068, 32, 0, false, Field("SIM-BT")},
      {0x0069, 32, 0, false, Field("0000")},
      {0x006B, 6, 0, false, QByteArray::fromHex("001A2B3C4D01")},
      // Ethernet: DHCP on; addresses last octet first (192.168.1.100, 255.255.255.0, 192.168.1.1, DNS 8.8.4.4)
      {0x0083, 1, 1},  {0x0064, 1, 1},  {0x0088, 2, 9100},
      {0x0065, 4, 0, false, QByteArray::fromHex("6401A8C0")},
      {0x0066, 4, 0, false, QByteArray::fromHex("00FFFFFF")},
      {0x0067, 4, 0, false, QByteArray::fromHex("0101A8C0")},
      {0x009D, 4, 0, false, QByteArray::fromHex("04040808")},
      {0x0071, 6, 0, false, QByteArray::fromHex("001A2B3C4D02")},
      // Wi-Fi: station mode with DHCP on
      {0x0084, 1, 0},  {0x0078, 1, 2},  {0x0082, 1, 1},  {0x0079, 1, 1},
      // EAP mode: also taken by the text printers, which get it as a key packet only
      {0x009F, 1, 0, true},
      {0x00A0, 32, 0, false, QByteArray(32, '\0')},  {0x00A1, 32, 0, false, QByteArray(32, '\0')},
      {0x007C, 32, 0, false, Field("SimNet")},
      {0x007A, 32, 0, false, Field("SimAP")},
      {0x007D, 32, 0, false, Field("simpass123")},
      {0x007B, 32, 0, false, Field("appass1234")},
      {0x0081, 4, 0, false, QByteArray::fromHex("6402A8C0")},
      {0x0080, 4, 0, false, QByteArray::fromHex("0104A8C0")},
      {0x0086, 4, 0, false, QByteArray::fromHex("00FFFFFF")},
      {0x009B, 4, 0, false, QByteArray::fromHex("00FFFFFF")},
      {0x0085, 4, 0, false, QByteArray::fromHex("0102A8C0")},
      {0x009A, 4, 0, false, QByteArray::fromHex("0104A8C0")},
      {0x0093, 6, 0, false, QByteArray::fromHex("001A2B3C4D03")},
      // ZPL prefixes and delimiter; DPL user codes SOH, STX, CR, count-by
      {0x013D, 32, 0, false, Field("~")},
      {0x013E, 32, 0, false, Field("^")},
      {0x013F, 32, 0, false, Field(",")},
      {0x01CD, 1, 0x01},  {0x01CE, 1, 0x02},  {0x01CF, 1, 0x0D},  {0x01D0, 1, 0x5E},
      // factory identity: names, screen type 1, self-test page with the Ethernet lines only
      {0x0003, 32, 0, false, Field("SimCo")},
      {0x0004, 32, 0, false, Field("SIM-P")},
      {0x0008, 32, 0, false, Field("SIM-M")},
      {0x0102, 32, 0, false, Field("SimHead")},
      {0x000B, 32, 0, false, Field("SIM-LCD")},
      {0x0202, 32, 0, false, Field("SimLogo")},
      {0x0006, 32, 0, false, Field("A-0001")},
      {0x00A6, 32, 0, false, Field("Dev-1")},
      {0x01DC, 1, 1},
      {0x01F5, 4, 1},
  };
  return params;
}

// The tag the RFID encoder reads: "rfid_wr" with "r,h,<bank>,<start>,<n>" answers
// the first n bytes as hexadecimal text.
constexpr char kRfidTag[] = "E28011606000020A1B2C3D4E";
constexpr int kRfidTagBytes = 12;

// The reply to getval "nfc_ribbon_info": 56 bytes, the ribbon length in the last four.
constexpr int kNfcInfoSize = 56;
constexpr quint32 kNfcRibbonLength = 300000;

bool Answers(const SimContext& ctx, bool anyProtocol, Protocol protocol) {
  return anyProtocol || (protocol == Protocol::Text ? ctx.personality.SpeaksText() : ctx.personality.SpeaksKey());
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
    case Form::Hex: {
      bool ok = false;
      value.toUInt(&ok, 16);
      return ok && value.size() <= 2;
    }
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
    const QByteArray powerOn = p.powerOnBytes.isEmpty() ? LittleEndian(p.powerOn, p.size) : p.powerOnBytes;
    const QByteArray value = stored ? *stored : powerOn;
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
  registry.On(FrameKind::TextCommand, "setval", "rfid_wr", [](SimContext& ctx) {
    if (ctx.frame.words.size() < 2) return;
    const QList<QByteArray> fields = ctx.frame.words[1].split(',');
    bool ok = false;
    const int bytes = fields.size() == 5 && fields[0] == "r" ? fields[4].toInt(&ok) : 0;
    if (ok && bytes > 0 && bytes <= kRfidTagBytes) ctx.Reply(QByteArray(kRfidTag).left(2 * bytes));
  });
}

}  // namespace sim
