// The Wi-Fi interface's text keys (wlan_*). The printer reports the working
// mode as AP or STA and the automatic address as ON or OFF, and takes them in
// either case; addresses are dotted IPv4, the MAC six hexadecimal pairs. A
// malformed value is ignored (the event log still shows the frame). Never-set
// keys answer their power-on values; a key-protocol printer answers only what
// its personality stored.
#include <QRegularExpression>
#include <vector>

#include "../HandlerRegistry.h"

namespace sim {
namespace {

enum class KeyForm { Any, Upper, Lower, Address, Mac };

struct WlanKey {
  QByteArray key;
  QByteArray powerOn;
  KeyForm form;
  QList<QByteArray> words;  // Upper, Lower: the accepted words, compared ignoring case
};

const std::vector<WlanKey>& WlanKeys() {
  static const std::vector<WlanKey> keys{
      {"wlan_ssid", "SimNet", KeyForm::Any, {}},
      {"wlan_key", "simpass123", KeyForm::Any, {}},
      {"wlan_mod", "STA", KeyForm::Upper, {"ap", "sta"}},
      {"wlan_dhcp", "on", KeyForm::Upper, {"on", "off"}},
      {"wlan_ip", "192.168.2.100", KeyForm::Address, {}},
      {"wlan_mask", "255.255.255.0", KeyForm::Address, {}},
      {"wlan_gateway", "192.168.2.1", KeyForm::Address, {}},
      {"wlan_mac", "00:1A:2B:3C:4D:03", KeyForm::Mac, {}},
      {"wlan_switch", "off", KeyForm::Lower, {"on", "off"}},
  };
  return keys;
}

bool IsDottedAddress(const QByteArray& value) {
  const QList<QByteArray> octets = value.split('.');
  if (octets.size() != 4) return false;
  for (const QByteArray& octet : octets) {
    bool ok = false;
    const int number = octet.toInt(&ok);
    if (!ok || octet.isEmpty() || octet.size() > 3 || number < 0 || number > 255 || octet.startsWith('+')) return false;
  }
  return true;
}

// The value as the printer keeps it, or nothing when it does not take it.
std::optional<QByteArray> Taken(const WlanKey& k, const QByteArray& value) {
  switch (k.form) {
    case KeyForm::Any: return value;
    case KeyForm::Upper:
    case KeyForm::Lower:
      if (!k.words.contains(value.toLower())) return std::nullopt;
      return k.form == KeyForm::Upper ? value.toUpper() : value.toLower();
    case KeyForm::Address: return IsDottedAddress(value) ? std::optional(value) : std::nullopt;
    case KeyForm::Mac: {
      static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
      if (!mac.match(QString::fromLatin1(value)).hasMatch()) return std::nullopt;
      return value.toUpper();
    }
  }
  return std::nullopt;
}

}  // namespace

void RegisterWlanHandlers(HandlerRegistry& registry) {
  for (const WlanKey& k : WlanKeys()) {
    registry.On(FrameKind::TextCommand, "getval", k.key, [k](SimContext& ctx) {
      if (const auto stored = ctx.store.Text(k.key)) ctx.Reply(*stored + '\0');
      else if (ctx.personality.SpeaksText()) ctx.Reply(k.powerOn + '\0');
    });
    registry.On(FrameKind::TextCommand, "setval", k.key, [k](SimContext& ctx) {
      if (!ctx.personality.SpeaksText() || ctx.frame.words.size() < 2) return;
      if (const std::optional<QByteArray> value = Taken(k, ctx.frame.words[1])) ctx.store.SetText(k.key, *value);
    });
  }
}

}  // namespace sim
