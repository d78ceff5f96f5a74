// Page 2's writer: the ticked rows (and those without a flag) whose path
// holds, in the page's write order. Combos go through their value list; an
// empty edit is skipped, except the pre-printed lengths, whose empty value
// goes by text as it is and cannot be sent by key.
#include <algorithm>

#include "config_pages/ListFields.h"
#include "config_pages/MediaRows.h"
#include "config_pages/ParamAccess.h"
#include "config_pages/ParamIo.h"
#include "config_pages/Units.h"

namespace config {
namespace {

constexpr int kLearnedMin = 2;
constexpr int kLearnedMax = 10;

bool IsPreLengthRow(const MediaRow& row) { return row.textKey.contains("pl_"); }

// The learned paper count goes as a number from 2 to 10, "0" for an empty edit.
QString LearnedCountText(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("0");
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok) return text;
  return QString::number(std::clamp(n, kLearnedMin, kLearnedMax));
}

// The value to send, or nothing to skip the row; a value that cannot be
// converted is refused.
std::optional<QString> Value(const MediaRow& row, const MediaPageState& s, const MediaPageEnv& env, MediaPath path,
                             const QString& label, WritePlan& plan) {
  switch (row.value) {
    case MediaValue::List:
    case MediaValue::ClientCode: return ListValue(s.*row.combo, env.*row.list);
    case MediaValue::ItemText:
      if ((s.*row.combo).index < 0) return std::nullopt;
      return (s.*row.combo).Text();
    case MediaValue::Threshold: {
      const QString text = (s.*row.combo).Text();
      return text.isEmpty() ? std::nullopt : std::optional(text);
    }
    default: break;
  }
  const EditField& edit = s.*row.edit;
  const QString text = edit.text.trimmed();
  if (row.edit == &MediaPageState::detectNumber) return LearnedCountText(text);
  if (text.isEmpty() && !(IsPreLengthRow(row))) return std::nullopt;
  if (edit.Untouched()) return *edit.readRaw;
  if (row.value == MediaValue::Number) return text;
  QString dots;
  if (!text.isEmpty() && !BbB(text, dots, env.length)) {
    plan.Refuse(label, NotWholeNumberText(text));
    return std::nullopt;
  }
  if (dots.isEmpty() && path == MediaPath::Key) {
    plan.Refuse(label, NotWholeNumberText(dots));
    return std::nullopt;
  }
  return dots;
}

void WriteRow(const MediaRow& row, const MediaPageState& s, const MediaPageEnv& env, WritePlan& plan) {
  const QString label = env.labels.value(QString::fromLatin1(row.label));
  if (row.flag != nullptr && !s.flags.IsTicked(QString::fromLatin1(row.flag))) return;
  if (row.value == MediaValue::Offset) {
    WriteOffset(s.*row.edit, row.edit == &MediaPageState::verticalOffset, label, env, plan);
    return;
  }
  const MediaPath path = row.writePath != nullptr ? row.writePath(env) : MediaPath::None;
  if (path == MediaPath::None) return;
  const auto value = Value(row, s, env, path, label, plan);
  if (!value) return;
  if (path == MediaPath::Text) {
    plan.SetVal(row.textKey, *value, label);
    return;
  }
  if (row.value == MediaValue::ClientCode) {
    plan.SetKeyText(row.key, value->trimmed(), label, env.Zone(), row.size);
    return;
  }
  plan.SetKeyNumberText(row.key, row.size, *value, label, env.Zone(), row.isSigned);
}

}  // namespace

void WriteCommonPage2(const MediaPageState& s, const MediaPageEnv& env, WritePlan& plan) {
  for (const MediaRow* row : MediaWriteOrder()) WriteRow(*row, s, env, plan);
}

}  // namespace config
