// Page 2's reader: the rows in order, each slot counted before its gate is
// tested. A key read of a word or double word takes two bytes or more; a text
// read fails on an empty reply. A failed row keeps its control's text (its
// earlier raw value is forgotten); only some rows report it, and only the
// learned paper count to the last-label repeat make the page's result false.
#include "config_pages/ListFields.h"
#include "config_pages/MediaRows.h"
#include "config_pages/ParamIo.h"
#include "config_pages/ReadProgress.h"
#include "config_pages/Units.h"

namespace config {
namespace {

constexpr int kMinReadWordBytes = 2;
const QString kNoClientCode(4, QChar(0));

std::optional<QString> ReadRaw(const MediaRow& row, MediaPath path, const PageEnv& env) {
  if (path == MediaPath::Text) return ReadText(row.textKey, row.reader);
  if (row.value == MediaValue::ClientCode) {
    const auto text = GetKeyText(row.key, env.Zone(), row.size);
    if (!text) return std::nullopt;
    return text->isEmpty() ? kNoClientCode : *text;
  }
  const int minBytes = row.size > 1 ? kMinReadWordBytes : row.size;
  const auto number = GetKeyNumber(row.key, row.size, env.Zone(), row.isSigned, minBytes);
  if (!number) return std::nullopt;
  return QString::number(*number);
}

// Shows the value in the row's control; false when it cannot be shown.
bool Show(const MediaRow& row, MediaPageState& s, const MediaPageEnv& env, const QString& raw) {
  switch (row.value) {
    case MediaValue::List:
    case MediaValue::ClientCode: ShowListValue(s.*row.combo, raw, env.*row.list); return true;
    case MediaValue::ItemText:
    case MediaValue::Threshold:
      if (!(s.*row.combo).SelectText(raw)) (s.*row.combo).MarkUnknown(raw);
      return true;
    case MediaValue::Text:
    case MediaValue::Number: (s.*row.edit).ShowRead(raw, raw); return true;
    case MediaValue::Length:
    case MediaValue::PrePaper: {
      QString shown;
      const bool ok = row.value == MediaValue::Length ? CcC(raw, shown, env.length)
                                                      : PrePaperHeightCcC(raw, shown, env.length);
      if (ok) (s.*row.edit).ShowRead(raw, shown);
      return ok;
    }
    case MediaValue::Offset: return true;
  }
  return true;
}

}  // namespace

bool ReadCommonPage2(MediaPageState& s, const MediaPageEnv& env, ReadTally& readTally) {
  PageTally tally(readTally, env.labels, env.language.errReadData);
  bool ok = true;
  for (const MediaRow& row : MediaRows()) {
    if (!row.sharesSlot) tally.Count();
    if (row.value == MediaValue::Offset) {
      ReadOffset(s.*row.edit, row.edit == &MediaPageState::verticalOffset, env);
      continue;
    }
    const MediaPath path = row.readPath(env);
    if (path == MediaPath::None) continue;
    const auto raw = ReadRaw(row, path, env);
    if (raw && Show(row, s, env, *raw)) continue;
    // A value not read goes back as the text shown, never as the raw value of an earlier read.
    if (row.edit != nullptr) (s.*row.edit).ForgetRead();
    if (row.reports && (!row.keyFailOnly || path == MediaPath::Key)) tally.Fail(row.label);
    if (row.failsPage) ok = false;
  }
  return ok;
}

}  // namespace config
