/*
 * Decides, by an edit's name, which characters it takes while the user types and what text it
 * holds once the user leaves it. Typing goes from KeyFilterFor, which looks the name up in a
 * table, to KeyAccepted, which tests one character against the filter and the model's facts.
 * Leaving goes through CheckValueText, which asks HasExitRule, finds the limits with RangeFor,
 * parses with ReadNumber and writes a bound with Bound. The two paths share nothing but the names,
 * so an edit can have a key filter and no exit rule.
 */
#include "config_pages/EditRules.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

#include "config_pages/ParamAccess.h"
#include "program/KeyFilters.h"

namespace config {
namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kDelete = 127;

// The table is filled by a lambda run at the first call and stays unchanged afterwards. A name
// missing here is no error: KeyFilterFor then answers None, which lets every character through.
const QHash<QString, KeyFilter>& Filters() {
  static const QHash<QString, KeyFilter> filters = [] {
    QHash<QString, KeyFilter> f;
    for (const char* name : {"txtDensity", "txtl2Density", "txt2BuzzerVolume", "txt2HeatTime", "txt2PageWidth",
                             "txt2PreGapHeight", "txtDetectNumber", "txtport"})
      f.insert(QString::fromLatin1(name), KeyFilter::Number);
    for (const char* name :
         {"txtTearOff", "txtDColumnOffse", "txtDRowOffset", "txt2HorizontalOffset", "txt2VerticalOffset",
          "txtQRCodeYOffset", "txtBlackMarkDetectDepth", "txtLabelDetectDepth"})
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

// The first flag the model holds decides, in the order of the list, so moving a line changes the
// result for a model with several flags. With no flag set the range is -30 to 30.
std::optional<Range> OffsetRange(const catalog::PageFacts& model, bool vertical) {
  struct Line {
    bool catalog::PageFacts::*holds;
    double bound;
  };
  using F = catalog::PageFacts;
  static const std::vector<Line> lines{{&F::offsetRange90, 90},   {&F::offsetRange15A, 15}, {&F::offsetRange50, 50},
                                       {&F::offsetRange15B, 15},  {&F::offsetRange832, 832}, {&F::offsetRange80, 80}};
  for (const Line& line : lines) {
    if (!(model.*line.holds)) continue;
    // Only the 832 line differs by direction: such a model gets -832 to 832 horizontally but -90
    // to 90 vertically.
    const double bound = vertical && line.bound == 832 ? 90 : line.bound;
    return Range{-bound, bound};
  }
  return Range{-30, 30};
}

// The tests run from the strongest rule down. In protocol mode 1 a model with tearOff400ByKey gets
// -400 to 400 even when tearOff60 is set too, and in another mode it falls through to the later
// lines. Nothing returned means the number is not clamped.
std::optional<Range> TearOffRange(const ClampContext& c) {
  const catalog::PageFacts& model = c.profile->Pages();
  if (model.tearOffUnclampedEntry) return std::nullopt;
  if (c.protocolMode == 1 && model.tearOff400ByKey) return Range{-400, 400};
  if (model.tearOff60) return Range{-60, 60};
  if (model.tearOff500) return Range{-80, 500};
  return Range{-120, 120};
}

// Limits that depend on the model or the context are worked out first, the rest come from the
// fixed table. Nothing returned means no limits: txt2PaperHeight has an exit rule but no range, so
// only its empty text is changed.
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
  if (edit == u"txt2HorizontalOffset") return OffsetRange(c.profile->Pages(), false);
  if (edit == u"txt2VerticalOffset") return OffsetRange(c.profile->Pages(), true);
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

// The bounds used here are whole numbers, so the cast loses nothing and the edit shows "150"
// without decimals.
QString Bound(double value) { return QString::number(static_cast<long long>(value)); }

}  // namespace

bool HasExitRule(const QString& editName) {
  static const QStringList edits{"txtTearOff",
                                 "txtDensity",
                                 "txtl2Density",
                                 "txt2BuzzerVolume",
                                 "txt2HorizontalOffset",
                                 "txt2VerticalOffset",
                                 "txt2PrintHeight",
                                 "txtDetectNumber",
                                 "txt2HeatTime",
                                 "txt2PaperHeight",
                                 "txtRFIDMilleage",
                                 "txtQRCodeYOffset",
                                 "txtBlackMarkDetectDepth",
                                 "txtLabelDetectDepth",
                                 "txt2PrePaperHeight",
                                 "txtZLabelTop",
                                 "txtZLeftPosition",
                                 "txtport"};
  return edits.contains(editName);
}

KeyFilter KeyFilterFor(const QString& editName) { return Filters().value(editName, KeyFilter::None); }

bool KeyAccepted(KeyFilter filter, QChar key, const catalog::InterfaceFacts& model) {
  const char16_t c = key.unicode();
  // Enter passes the number filters but not Ascii, whose set starts at the space and adds only
  // backspace below it.
  const bool number = c == kBackspace || c == kEnter || c == kDelete || (c >= u'0' && c <= u'9');
  switch (filter) {
    case KeyFilter::None: return true;
    case KeyFilter::Number: return number;
    case KeyFilter::NumberMinus: return number || c == u'-';
    case KeyFilter::Import: return program::IsImportKey(key);
    case KeyFilter::BtName: return !model.btNameCharsChecked || program::IsBtNameKey(key);
    case KeyFilter::WifiName:
      // Tested before wifiNameCode1, so a model with both flags accepts every character.
      if (model.wifiNameCode2) return true;
      if (model.wifiNameCode1) return c == kBackspace || (c >= u' ' && c <= kDelete);
      return program::IsImportKey(key);
    case KeyFilter::Ascii: return c == kBackspace || (c >= u' ' && c <= kDelete);
  }
  return true;
}

// For txtport "70000" becomes "65535" and "8080" stays as typed. Text that is no number is kept
// and comes back with the error.
CheckedValue CheckValueText(const QString& edit, const QString& text, const ClampContext& context) {
  if (!HasExitRule(edit)) return {text, {}};
  // This comes before the range is looked up, so an emptied txtport becomes "0" although its range
  // starts at 1. Blanks alone are not empty here and end in the conversion error.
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
