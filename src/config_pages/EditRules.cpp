#include "config_pages/EditRules.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

#include "config_pages/ConfigLists.h"
#include "config_pages/ParamAccess.h"
#include "models/KeyFilters.h"

namespace config {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kDelete = 127;

const QHash<QString, KeyFilter>& Filters() {
  static const QHash<QString, KeyFilter> filters = [] {
    QHash<QString, KeyFilter> f;
    for (const char* name : {"txtDensity", "txtl2Density", "txt2BuzzerVolume", "txt2HeatTime", "txt2PageWidth",
                             "txt2PreGapHeight", "txtDetectNumber", "txtport"})
      f.insert(QString::fromLatin1(name), KeyFilter::Number);
    for (const char* name : {"txtTearOff", "txtDColumnOffse", "txtDRowOffset", "txt2HorizontalOffset",
                             "txt2VerticalOffset", "txtQRCodeYOffset", "txtBlackMarkDetectDepth", "txtLabelDetectDepth"})
      f.insert(QString::fromLatin1(name), KeyFilter::NumberMinus);
    for (const char* name : {"txt2PaperHeight", "txt2PrePaperHeight", "txt2PrintHeight", "txtAuthorizationCount",
                             "txtBTPWD", "txtDLabelWidth", "txtMaxiMumLen", "txtRFIDMilleage", "txtSN", "txtZLabelTop",
                             "txtZLeftPosition", "txtZPrintWidth", "txtdns1", "txtdns2", "txtdns3", "txtdns4"})
      f.insert(QString::fromLatin1(name), KeyFilter::Import);
    f.insert(QStringLiteral("txtBTName"), KeyFilter::BtName);
    f.insert(QStringLiteral("txtWName"), KeyFilter::WifiName);
    f.insert(QStringLiteral("txtWPWD"), KeyFilter::Ascii);
    return f;
  }();
  return filters;
}

struct Range {
  double min;
  double max;
};

std::optional<Range> OffsetRange(const QString& model, bool vertical) {
  struct Line {
    const char* list;
    double bound;
  };
  static const std::vector<Line> lines{{"OffsetRange90Models", 90}, {"OffsetRange15ModelsA", 15},
                                       {"OffsetRange50Models", 50}, {"OffsetRange15ModelsB", 15},
                                       {"OffsetRange832Models", 832}, {"OffsetRange80Models", 80}};
  for (const Line& line : lines) {
    if (!InList(model, line.list)) continue;
    const double bound = vertical && line.bound == 832 ? 90 : line.bound;
    return Range{-bound, bound};
  }
  return Range{-30, 30};
}

std::optional<Range> TearOffRange(const ClampContext& c) {
  if (InList(c.selectedModel, "TearOffNoClampModels")) return std::nullopt;
  if (c.protocolMode == 1 && InList(c.model, "TearOff400Models")) return Range{-400, 400};
  if (InList(c.model, "TearOff60Models")) return Range{-60, 60};
  if (InList(c.model, "TearOff500Models")) return Range{-80, 500};
  return Range{-120, 120};
}

std::optional<Range> RangeFor(const QString& edit, const ClampContext& c) {
  static const QHash<QString, Range> fixed{
      {"txtZLabelTop", {-120, 120}},       {"txtZLeftPosition", {-9999, 9999}},
      {"txtl2Density", {1, 5}},            {"txtDetectNumber", {2, 10}},
      {"txt2BuzzerVolume", {0, 3}},        {"txtQRCodeYOffset", {-32768, 32767}},
      {"txt2HeatTime", {50, 150}},         {"txt2PrintHeight", {0, 165}},
      {"txtBlackMarkDetectDepth", {-32768, 32767}}, {"txtLabelDetectDepth", {-32768, 32767}},
      {"txtport", {1, 65535}}};
  if (edit == u"txtDensity") return Range{static_cast<double>(c.densityMin), static_cast<double>(c.densityMax)};
  if (edit == u"txtTearOff") return TearOffRange(c);
  if (edit == u"txt2HorizontalOffset") return OffsetRange(c.model, false);
  if (edit == u"txt2VerticalOffset") return OffsetRange(c.model, true);
  const auto it = fixed.constFind(edit);
  if (it == fixed.constEnd()) return std::nullopt;
  return *it;
}

std::optional<double> ReadNumber(const QString& text, bool decimal) {
  bool ok = false;
  const QString t = text.trimmed();
  const double value = decimal ? t.toDouble(&ok) : static_cast<double>(t.toLongLong(&ok));
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString Bound(double value) { return QString::number(static_cast<long long>(value)); }

}  // namespace

bool HasExitRule(const QString& editName) {
  static const QStringList edits{
      "txtTearOff",         "txtDensity",          "txtl2Density",    "txt2BuzzerVolume",        "txt2HorizontalOffset",
      "txt2VerticalOffset", "txt2PrintHeight",     "txtDetectNumber", "txt2HeatTime",            "txt2PaperHeight",
      "txtRFIDMilleage",    "txtQRCodeYOffset",    "txtBlackMarkDetectDepth", "txtLabelDetectDepth", "txt2PrePaperHeight",
      "txtZLabelTop",       "txtZLeftPosition",    "txtport"};
  return edits.contains(editName);
}

KeyFilter KeyFilterFor(const QString& editName) { return Filters().value(editName, KeyFilter::None); }

bool KeyAccepted(KeyFilter filter, QChar key, const QString& model) {
  const char16_t c = key.unicode();
  const bool number = c == kBackspace || c == kEnter || c == kDelete || (c >= u'0' && c <= u'9');
  switch (filter) {
    case KeyFilter::None: return true;
    case KeyFilter::Number: return number;
    case KeyFilter::NumberMinus: return number || c == u'-';
    case KeyFilter::Import: return models::IsImportKey(key);
    case KeyFilter::BtName: return !InList(model, "BtNameCharCheckModels") || models::IsBtNameKey(key);
    case KeyFilter::WifiName:
      if (HasFeatureFor("FTNNo_wlan_WifiNameCode_2", model)) return true;
      if (HasFeatureFor("FTNNo_wlan_WifiNameCode_1", model)) return c == kBackspace || (c >= u' ' && c <= kDelete);
      return models::IsImportKey(key);
    case KeyFilter::Ascii: return c == kBackspace || (c >= u' ' && c <= kDelete);
  }
  return true;
}

CheckedValue CheckValueText(const QString& edit, const QString& text, const ClampContext& context) {
  if (!HasExitRule(edit)) return {text, {}};
  if (text.isEmpty()) return {QStringLiteral("0"), {}};
  const auto range = RangeFor(edit, context);
  if (!range) return {text, {}};
  const bool decimal = edit == u"txt2HeatTime" || edit == u"txt2PrintHeight";
  const auto value = ReadNumber(text, decimal);
  if (!value) return {text, NotWholeNumberText(text)};
  if (*value > range->max) return {Bound(range->max), {}};
  if (*value < range->min) return {Bound(range->min), {}};
  return {text, {}};
}

}  // namespace config
