#include "main_window/RangeHints.h"

#include <array>

#include "catalog/ModelCatalog.h"

namespace mainwindow {

namespace {

// One hint: a fixed text, then the language text of a key when there is one.
struct Hint {
  const char* fixed;
  const char* key;
};

struct HintRow {
  const char* modelList;
  Hint horizontal;
  Hint vertical;
};

constexpr std::array<HintRow, 6> kRows = {{
    {"QuorraModels", {"", "lblHorizontalOffsetTip"}, {"", "lblVerticalOffsetTip"}},
    {"OffsetTip50Models", {"(-50~50) ", "rdoMM"}, {"(-50~50) ", "rdoMM"}},
    {"OffsetTip15ModelsA", {"(-15~15) ", "rdoMM"}, {"(-15~15) ", "rdoMM"}},
    {"OffsetDotModels", {"(-832~832) ", "lblDotUnit"}, {"(-90~90) ", "lblDotUnit"}},
    {"OffsetTip15ModelsB", {"(-15~15) ", "rdoMM"}, {"(-15~15) ", "rdoMM"}},
    {"Offset80DotModels", {"-80 to 80 dot", nullptr}, {"-80 to 80 dot", nullptr}},
}};

constexpr Hint kOtherModels = {"-30 to 30 dot", nullptr};

QString HintText(const Hint& hint, const std::function<QString(const QString& key)>& text) {
  QString result = QString::fromLatin1(hint.fixed);
  if (hint.key != nullptr) result += text(QLatin1String(hint.key));
  return result;
}

}  // namespace

OffsetHints OffsetRangeHints(const QString& model, const std::function<QString(const QString& key)>& text) {
  for (const HintRow& row : kRows)
    if (catalog::ModelInList(model, QLatin1String(row.modelList)))
      return {HintText(row.horizontal, text), HintText(row.vertical, text)};
  return {HintText(kOtherModels, text), HintText(kOtherModels, text)};
}

}  // namespace mainwindow
