// The two parameters of the common page that span several keys: the print mode
// with its cutter bytes, and the buzzer with its switch.
#include "config_pages/CommonInterplay.h"
#include "config_pages/CommonPage.h"
#include "config_pages/CommonRows.h"
#include "config_pages/ParamIo.h"

namespace config {
namespace {

constexpr std::uint16_t kModeByte = 0x0100;
constexpr std::uint16_t kCutterKind = 0x0106;
constexpr std::uint16_t kCutterType = 0x00CD;
constexpr std::uint16_t kGroupCutter = 0x00D5;
constexpr std::uint16_t kGroupPeel = 0x019A;
constexpr std::uint16_t kGroupRoll = 0x01B2;
constexpr std::uint16_t kBuzzerSwitch = 0x0193;
constexpr std::uint16_t kBuzzerVolume = 0x0194;

std::optional<qint64> Byte(std::uint16_t key, const PageEnv& env) { return GetKeyNumber(key, 1, env.Zone()); }

// Mode byte 1 with cutter kind 1 is the roll cutter ("5"), with kind 2 the
// cutter by type ("10", whose type comes from its own byte).
std::optional<QString> ReadGroupModeToken(CommonPageState& s, const PageEnv& env) {
  // The first byte decides how many more are asked: mode 1 needs the cutter kind, and kind 2 needs
  // the type as well. An unanswered byte that is needed gives no token, and ReadPrintMode then
  // returns false without touching the mode combo.
  const auto mode = Byte(kModeByte, env);
  if (!mode) return std::nullopt;
  // Any mode but 1 is its own token, so a byte of 3 gives "3". No cutter byte is asked then, and
  // the type combo goes back to its first item.
  if (*mode != 1) {
    s.cutterType.Select(0);
    return QString::number(*mode);
  }
  const auto kind = Byte(kCutterKind, env);
  if (!kind) return std::nullopt;
  if (*kind == 2) {
    const auto type = Byte(kCutterType, env);
    if (!type) {
      s.cutterType.Select(-1);
      return std::nullopt;
    }
    s.cutterType.Select(static_cast<int>(*type));
    s.cutterRetreat.Select(0);
    return QStringLiteral("10");
  }
  s.cutterType.Select(0);
  // Kinds other than 1 and 2 end here as "1", which matches the kind 0 that WritePrintMode stores
  // for "1".
  return *kind == 1 ? QStringLiteral("5") : QStringLiteral("1");
}

// The cutter byte outranks the peel byte: cutter 1 with peel 1 still gives "1" or "5". With the
// cutter off, peel 1 gives "3" and peel 0 gives "2". Both bytes must answer, even though the peel
// byte is not used when the cutter is on.
std::optional<QString> ReadGroupAModeToken(const PageEnv& env) {
  const auto cutter = Byte(kGroupCutter, env);
  const auto peel = Byte(kGroupPeel, env);
  if (!cutter || !peel) return std::nullopt;
  if (*cutter == 1) {
    // The roll is an extra read: without its answer the mode is the cutter.
    const auto roll = Byte(kGroupRoll, env);
    return roll && *roll == 1 ? QStringLiteral("5") : QStringLiteral("1");
  }
  return *peel == 1 ? QStringLiteral("3") : QStringLiteral("2");
}

std::optional<QString> ReadTextModeToken(CommonPageState& s, const PageEnv& env) {
  const auto token = GetValue(rows::PrintMode.textKey);
  if (!token) return std::nullopt;
  // The cutter's kind is an extra read: without it the cutter mode still stands.
  if (env.Pages().cutterKindText && *token == u"cutter") {
    // The byte is used directly as the item index. A missing answer leaves the earlier selection
    // as it was.
    if (const auto type = Byte(kCutterType, env)) s.cutterType.Select(static_cast<int>(*type));
  }
  return token;
}

}  // namespace

bool ReadPrintMode(CommonPageState& s, const CommonPageEnv& env) {
  // The order of the cases matters: a model with printModeGroup uses the group bytes even if it is
  // also in group A. WritePrintMode tests in the same order, so both directions use the same keys.
  const bool key = UsesKey(rows::PrintMode, env);
  std::optional<QString> token;
  if (key && env.Pages().printModeGroup) token = ReadGroupModeToken(s, env);
  else if (key && env.InGroupA()) token = ReadGroupAModeToken(env);
  else if (key) token = ReadRowToken(rows::PrintMode, env);
  else token = ReadTextModeToken(s, env);
  if (!token) return false;
  if (key) {
    int found = 0;
    QString caption;
    valuelists::ValueToCaption(*token, &env.zPrintModeList, found, 0, caption);
    // A token with no caption in the list, or whose caption the combo lacks, is marked unknown,
    // yet the read still counts as successful. PrintModeChanged runs only after a real selection
    // because it works from the state just set.
    if (found == 1 && s.printMode.SelectText(caption)) PrintModeChanged(s, env);
    else s.printMode.MarkUnknown(*token);
    return true;
  }
  QString caption;
  valuelists::PairValueToCaption(*token, env.printModeValues, env.printModeCaptions, caption);
  if (caption.isEmpty() || !s.printMode.SelectText(caption)) s.printMode.MarkUnknown(*token);
  // The cutter-kind models show the kind just read beside the cutter mode, and hide it beside any other.
  else if (env.Pages().cutterTypeB) PrintModeChanged(s, env);
  return true;
}

void WritePrintMode(const CommonPageState& s, const CommonPageEnv& env, WritePlan& plan, const QString& label) {
  const QString caption = s.printMode.Text();
  const std::uint8_t zone = env.Zone();
  if (!UsesKey(rows::PrintMode, env)) {
    QString value;
    valuelists::CaptionToPairValue(caption, env.printModeValues, env.printModeCaptions, value);
    // A caption without a paired value adds nothing to the plan, so the printer keeps its mode.
    if (value.isEmpty()) return;
    plan.SetVal(rows::PrintMode.textKey, value, label);
    if (env.Pages().cutterKindText && value == u"cutter" && s.cutterType.index >= 0)
      plan.SetKey(kCutterType, 1, s.cutterType.index, label, zone);
    return;
  }
  int found = 0;
  QString v;
  valuelists::CaptionToValue(caption, &env.zPrintModeList, found, v);
  if (found != 1) return;
  if (env.Pages().printModeGroup) {
    // The defaults are the bytes for "1": mode 1, kind 0, type 0. "5" gives 1, 1, 0; "10" with
    // type item 2 gives 1, 2, 2; "3" gives 3, 0, 0. All three bytes are written each time, so a
    // cutter kind from an earlier mode does not survive.
    qint64 mode = 1;
    qint64 kind = 0;
    qint64 type = 0;
    if (v == u"5") {
      kind = 1;
    } else if (v == u"10" && s.cutterType.index >= 0) {
      kind = 2;
      type = s.cutterType.index;
    } else if (v != u"1") {
      mode = v.toLongLong();
    }
    plan.SetKey(kModeByte, 1, mode, label, zone);
    plan.SetKey(kCutterKind, 1, kind, label, zone);
    plan.SetKey(kCutterType, 1, type, label, zone);
  } else if (env.InGroupA()) {
    // The roll token "5" sets both the cutter and the roll byte, since ReadGroupAModeToken asks
    // for the roll only when the cutter byte is 1.
    plan.SetKey(kGroupCutter, 1, caption == env.cutterCaption || v == u"5" ? 1 : 0, label, zone);
    plan.SetKey(kGroupPeel, 1, caption == env.peelCaption ? 1 : 0, label, zone);
    plan.SetKey(kGroupRoll, 1, v == u"5" ? 1 : 0, label, zone);
  } else {
    WriteRowToken(plan, rows::PrintMode, v, label, env);
  }
}

bool ReadBuzzer(CommonPageState& s, const PageEnv& env) {
  std::optional<qint64> volume;
  if (UsesKey(rows::Buzzer, env)) {
    if (env.InGroupA()) {
      const auto on = Byte(kBuzzerSwitch, env);
      // Switch 0 means volume 0 without asking for the volume byte. Another value than 0 or 1, or
      // no answer, leaves the volume empty and the read fails.
      if (on && *on == 0) volume = 0;
      else if (on && *on == 1) volume = Byte(kBuzzerVolume, env);
    } else {
      volume = Byte(kBuzzerVolume, env);
    }
  } else if (const auto text = GetValue(rows::Buzzer.textKey)) {
    bool number = false;
    const qint64 value = text->trimmed().toLongLong(&number);
    if (number) volume = value;
  }
  if (!volume) return false;
  // The volume doubles as the item index: with four items, 0 to 3 select and 4 is marked unknown.
  if (*volume >= 0 && *volume < s.buzzer.items.size()) s.buzzer.Select(static_cast<int>(*volume));
  else s.buzzer.MarkUnknown(QString::number(*volume));
  return true;
}

void WriteBuzzer(const CommonPageState& s, const PageEnv& env, WritePlan& plan, const QString& label) {
  const int index = s.buzzer.index;
  if (index < 0) return;
  if (UsesKey(rows::Buzzer, env)) {
    // Item 0 writes switch 0 and volume 0, item 2 writes switch 1 and volume 2. The switch must
    // agree with the volume, because group A models read it first.
    plan.SetKey(kBuzzerSwitch, 1, index == 0 ? 0 : 1, label, env.Zone());
    plan.SetKey(kBuzzerVolume, 1, index, label, env.Zone());
  } else {
    plan.SetVal(rows::Buzzer.textKey, QString::number(index), label);
  }
}

}  // namespace config
