// Page 2's horizontal and vertical offsets: the first line whose models hold
// the current model decides the key or text key, the conversion, and what an
// empty edit means when writing (skipped, or a value that cannot be sent).
#include "config_pages/MediaRows.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/Units.h"
#include "printer_io/CommandNames.h"

namespace config {
namespace {

constexpr std::uint16_t kHorizontalKey = 0x013C;
constexpr std::uint16_t kVerticalKey = 0x00CF;
constexpr std::uint16_t kNoCommonVerticalKey = 0x013B;
constexpr qint64 kDemoStarWrap = 65536;
constexpr qint64 kDemoStarMax = 9999;
constexpr int kMinOffsetWordBytes = 2;

bool ByKey(OffsetLine line) {
  return line == OffsetLine::NoCommonKey || line == OffsetLine::KeyDots || line == OffsetLine::Dots ||
         line == OffsetLine::Raw;
}
bool InDots(OffsetLine line) {
  return line == OffsetLine::KeyDots || line == OffsetLine::Dots || line == OffsetLine::ColumnDots;
}

std::uint16_t KeyOf(OffsetLine line, bool vertical) {
  if (!vertical) return kHorizontalKey;
  return line == OffsetLine::NoCommonKey ? kNoCommonVerticalKey : kVerticalKey;
}

QByteArray TextKeyOf(OffsetLine line, bool vertical) {
  if (line == OffsetLine::DemoStar) return vertical ? printer::CmdName_demo_star_y : printer::CmdName_demo_star_x;
  return vertical ? printer::CmdName_row_offset : printer::CmdName_column_offset;
}

// Lines where an empty edit cannot be sent; elsewhere it is skipped.
bool EmptyIsRefused(OffsetLine line, bool vertical) {
  return line == OffsetLine::NoCommonKey || line == OffsetLine::DemoStar || (line == OffsetLine::TextRaw && vertical);
}

std::optional<qint64> Number(const QString& text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(n) : std::nullopt;
}

std::optional<QString> ReadRawOffset(OffsetLine line, bool vertical, const PageEnv& env) {
  if (!ByKey(line)) return GetValue(TextKeyOf(line, vertical));
  const auto n = GetKeyNumber(KeyOf(line, vertical), 2, env.Zone(), true, kMinOffsetWordBytes);
  return n ? std::optional(QString::number(*n)) : std::nullopt;
}

// The offset as the edit shows it; nothing when the printer's value cannot be shown.
std::optional<QString> ShownOffset(const QString& raw, OffsetLine line, const PageEnv& env) {
  if (line == OffsetLine::DemoStar) {
    const auto n = Number(raw);
    if (!n) return std::nullopt;
    return QString::number(*n > kDemoStarMax ? *n - kDemoStarWrap : *n);
  }
  QString shown = raw;
  if (InDots(line) && !CcC(raw, shown, env.length)) return std::nullopt;
  return shown;
}

}  // namespace

OffsetLine OffsetLineFor(bool vertical, const PageEnv& env) {
  const catalog::MediaFacts& model = env.Media();
  if (env.ModeOne() && env.Pages().noCommonPage) return OffsetLine::NoCommonKey;
  if (env.ModeOne() && (vertical ? model.offsetKeyV : model.offsetKeyH)) return OffsetLine::KeyDots;
  if (model.offsetDots) return OffsetLine::Dots;
  if (model.offsetRaw) return OffsetLine::Raw;
  if (model.demoStar) return OffsetLine::DemoStar;
  if (model.columnOffset) return OffsetLine::ColumnDots;
  if (model.page2Text) return OffsetLine::TextRaw;
  return OffsetLine::None;
}

void ReadOffset(EditField& edit, bool vertical, const PageEnv& env) {
  const OffsetLine line = OffsetLineFor(vertical, env);
  if (line == OffsetLine::None) return;
  const auto raw = ReadRawOffset(line, vertical, env);
  const auto shown = raw ? ShownOffset(*raw, line, env) : std::nullopt;
  // An offset not read goes back as the text shown, never as the raw value of an earlier read.
  if (shown) edit.ShowRead(*raw, *shown);
  else edit.ForgetRead();
}

void WriteOffset(const EditField& edit, bool vertical, const QString& label, const PageEnv& env, WritePlan& plan) {
  const OffsetLine line = OffsetLineFor(vertical, env);
  if (line == OffsetLine::None || (line == OffsetLine::Raw && !vertical && !env.ModeOne())) return;
  const QString text = edit.text.trimmed();
  if (text.isEmpty() && !EmptyIsRefused(line, vertical)) return;
  QString value = text;
  if (edit.Untouched()) {
    value = *edit.readRaw;
  } else if (InDots(line) && !BbB(text, value, env.length)) {
    plan.Refuse(label, NotWholeNumberText(text));
    return;
  }
  const auto number = Number(value);
  if (!number) {
    plan.Refuse(label, NotWholeNumberText(value));
    return;
  }
  if (ByKey(line)) {
    plan.SetKeyNumber(KeyOf(line, vertical), 2, *number, label, env.Zone(), true);
    return;
  }
  const qint64 sent = line == OffsetLine::DemoStar && *number < 0 ? *number + kDemoStarWrap : *number;
  plan.SetVal(TextKeyOf(line, vertical), QString::number(sent), label);
}

}  // namespace config
