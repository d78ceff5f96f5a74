/*
 * Finds the offset hints of a model by asking a table of predicates from the top and building both
 * texts from the first row that holds. A hint joins a fixed range with a unit or sentence looked
 * up through the caller's function, so the wording follows the language in force at the call.
 */
#include "main_window/RangeHints.h"

#include <array>


namespace mainwindow {

namespace {

// One hint: a fixed text, then the language text of a key when there is one.
struct Hint {
  // A range followed by a looked-up unit ends in a space, since HintText joins the two parts
  // without one.
  const char* fixed;
  // Null when the fixed text is complete; the lookup is then not called.
  const char* key;
};

// The model's fact that takes the row: the Quorra family's own texts, then the tool hints.
struct HintRow {
  bool (*holds)(const catalog::ModelProfile& model);
  Hint horizontal;
  Hint vertical;
};

bool Quorra(const catalog::ModelProfile& m) { return m.Protocol().quorraFamily; }
bool Tip50(const catalog::ModelProfile& m) { return m.Tools().offsetTip50; }
bool Tip15A(const catalog::ModelProfile& m) { return m.Tools().offsetTip15A; }
bool Dot(const catalog::ModelProfile& m) { return m.Tools().offsetDot; }
bool Tip15B(const catalog::ModelProfile& m) { return m.Tools().offsetTip15B; }
bool Dot80(const catalog::ModelProfile& m) { return m.Tools().offset80Dot; }

// Order matters when a model has several of these facts: one with both quorraFamily and
// offsetTip50 gets the first row's texts, not "(-50~50) ".
constexpr std::array<HintRow, 6> kRows = {{
    {Quorra, {"", "lblHorizontalOffsetTip"}, {"", "lblVerticalOffsetTip"}},
    {Tip50, {"(-50~50) ", "rdoMM"}, {"(-50~50) ", "rdoMM"}},
    {Tip15A, {"(-15~15) ", "rdoMM"}, {"(-15~15) ", "rdoMM"}},
    {Dot, {"(-832~832) ", "lblDotUnit"}, {"(-90~90) ", "lblDotUnit"}},
    {Tip15B, {"(-15~15) ", "rdoMM"}, {"(-15~15) ", "rdoMM"}},
    {Dot80, {"-80 to 80 dot", nullptr}, {"-80 to 80 dot", nullptr}},
}};

constexpr Hint kOtherModels = {"-30 to 30 dot", nullptr};

QString HintText(const Hint& hint, const std::function<QString(const QString& key)>& text) {
  QString result = QString::fromLatin1(hint.fixed);
  if (hint.key != nullptr) result += text(QLatin1String(hint.key));
  return result;
}

}  // namespace

OffsetHints OffsetRangeHints(const catalog::ModelProfile& model,
                             const std::function<QString(const QString& key)>& text) {
  for (const HintRow& row : kRows)
    if (row.holds(model))
      return {HintText(row.horizontal, text), HintText(row.vertical, text)};
  return {HintText(kOtherModels, text), HintText(kOtherModels, text)};
}

}  // namespace mainwindow
