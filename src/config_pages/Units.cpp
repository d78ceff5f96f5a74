#include "config_pages/Units.h"

#include <cmath>
#include <vector>

#include "config_pages/ConfigLists.h"
#include "config_pages/LengthUnit.h"
#include "config_pages/PrinterResolution.h"
#include "core/AppContext.h"

namespace config {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kDotsPerMm300 = 11.8;
constexpr double kDotsPerMm600 = 23.6;
constexpr int kDotsPerMm203 = 8;

bool IsInch(const LengthFormat& f) { return f.unitName == u"Inch"; }

std::optional<long long> Whole(const QString& text) {
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(v) : std::nullopt;
}

std::optional<double> Decimal(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
}

// Closest whole number, ties to even.
long long RoundEven(double x) { return static_cast<long long>(std::nearbyint(x)); }

QString ShowMillimetres(long long mm, const LengthFormat& f) {
  if (IsInch(f)) return QString::number(static_cast<double>(mm) / kMmPerInch, 'f', 2);
  return QString::number(mm);
}

}  // namespace

LengthFormat CurrentLengthFormat() {
  return {CurrentResolution().dpiText, core::Context().Get<LengthUnit>().Name(), HasFeature("FTNNo_ZdzccdType1")};
}

bool CcC(const QString& dotsText, QString& text, const LengthFormat& f) {
  if (dotsText.isEmpty()) return true;
  if (f.unchanged) {
    text = dotsText;
    return true;
  }
  const auto dots = Whole(dotsText);
  if (!dots) return false;
  long long mm = *dots / kDotsPerMm203;
  if (f.dpiText == u"300") mm = RoundEven(static_cast<double>(*dots) / kDotsPerMm300);
  else if (f.dpiText == u"600") mm = RoundEven(static_cast<double>(*dots) / kDotsPerMm600);
  text = ShowMillimetres(mm, f);
  return true;
}

bool PrePaperHeightCcC(const QString& dotsText, QString& text, const LengthFormat& f) {
  if (dotsText.isEmpty()) return true;
  if (f.unchanged) {
    text = dotsText;
    return true;
  }
  double perMm = kDotsPerMm203;
  if (f.dpiText == u"300") perMm = kDotsPerMm300;
  else if (f.dpiText == u"600") perMm = kDotsPerMm600;
  std::optional<double> dots = Decimal(dotsText);
  if (f.dpiText != u"600") {
    const auto whole = Whole(dotsText);
    dots = whole ? std::optional(static_cast<double>(*whole)) : std::nullopt;
  }
  if (!dots) return false;
  text = ShowMillimetres(static_cast<long long>(std::trunc(*dots / perMm + 0.5)), f);
  return true;
}

bool BbB(const QString& text, QString& dotsText, const LengthFormat& f) {
  if (text.isEmpty()) return true;
  if (f.unchanged) {
    dotsText = text;
    return true;
  }
  long long mm = 0;
  if (IsInch(f)) {
    const auto inches = Decimal(text);
    if (!inches) return false;
    mm = RoundEven(*inches * kMmPerInch);
  } else {
    const auto whole = Whole(text);
    if (!whole) return false;
    mm = *whole;
  }
  long long dots = mm * kDotsPerMm203;
  if (f.dpiText == u"300") dots = RoundEven(static_cast<double>(mm) * kDotsPerMm300);
  else if (f.dpiText == u"600") dots = RoundEven(static_cast<double>(mm) * kDotsPerMm600);
  dotsText = QString::number(dots);
  return true;
}

DensityRange DensityRangeFor(const QString& protocolText, const QString& model, int protocolMode,
                             const QString& langId, const QString& toWord) {
  constexpr int kHigh = 30;
  constexpr int kLow = 15;
  int max = kHigh;
  bool fixedCaptionCase = true;  // the cases that keep the limits for the Russian caption
  if (protocolText == u"ZPL" || protocolText == u"PZPL") {
    max = kHigh;
  } else if (QStringList{"TSPL", "EPL", "PTSPL", "PEPL"}.contains(protocolText)) {
    max = kLow;
  } else if (protocolText == u"AUTO" && InList(model, "KeyProtocolDensity15Models") && protocolMode == 1) {
    max = kLow;
    fixedCaptionCase = false;
  } else if (protocolText == u"AUTO" && InList(model, "AutoDensity30Models")) {
    max = kHigh;
    fixedCaptionCase = false;
  }
  if (fixedCaptionCase && InList(model, "DensityCaptionModels") && langId == u"1049")
    return {std::nullopt, std::nullopt, max == kLow ? QStringLiteral("15 максимум") : QStringLiteral("30 максимум")};
  const QString to = toWord.isEmpty() ? QStringLiteral("to") : toWord;
  return {0, max, QStringLiteral("0 %1 %2").arg(to).arg(max)};
}

namespace {

QStringList Range(int from, int to) {
  QStringList items;
  for (int i = from; i <= to; ++i) items << QString::number(i);
  return items;
}

enum class Match { Display, Both, Either };

struct SpeedLine {
  int dpi;
  std::vector<const char*> lists;
  Match match;
  QStringList items;
  bool replace = false;
  bool split = false;
};

const std::vector<SpeedLine>& SpeedLines() {
  static const std::vector<SpeedLine> lines{
      {203, {"GetSpeedModels203Max8A"}, Match::Display, Range(5, 8)},
      {203, {"Speed203From4Models"}, Match::Display, Range(4, 8), true},
      {203, {"GetSpeedModels203Split"}, Match::Display, {}, false, true},
      {203, {"Speed203Max8SingleModels"}, Match::Display, Range(5, 8)},
      {203, {"GetSpeedModels203Max6", "Speed203Max6Models2"}, Match::Display, Range(5, 6)},
      {203, {"GetSpeedModels203Max7"}, Match::Display, Range(5, 7)},
      {203, {"GetSpeedModels203Max8B"}, Match::Display, Range(5, 8)},
      {203, {"Speed203Max10Models"}, Match::Display, Range(5, 10)},
      {203, {"GetSpeedModels203Max12"}, Match::Display, Range(5, 12)},
      {203, {"GetSpeedModels203Max14"}, Match::Display, Range(5, 14)},
      {300, {"GetSpeedModels300Max6A", "Speed300Max6Models2"}, Match::Display, Range(5, 6)},
      {300, {"GetSpeedModels300Max5"}, Match::Display, Range(5, 5)},
      {300, {"GetSpeedModels300Max6B"}, Match::Both, Range(5, 6)},
      {300, {"GetSpeedModels300Max8"}, Match::Either, Range(5, 8)},
      {300, {"GetSpeedModels300Max10"}, Match::Display, Range(5, 10)},
      {300, {"GetSpeedModels300Max12"}, Match::Display, Range(5, 12)},
      {300, {"Speed300Max3Models"}, Match::Display, Range(2, 3), true},
      {600, {"GetSpeedModels600Max6"}, Match::Display, Range(5, 6)},
      {600, {"Speed600Max8Models"}, Match::Display, Range(5, 8)},
  };
  return lines;
}

bool LineMatches(const SpeedLine& line, const SpeedListInput& in) {
  for (const char* list : line.lists) {
    const bool display = InList(in.displayName, list);
    const bool selected = InList(in.selectedName, list);
    if ((line.match == Match::Display && display) || (line.match == Match::Both && display && selected) ||
        (line.match == Match::Either && (display || selected)))
      return true;
  }
  return false;
}

QStringList SplitItems(const SpeedListInput& in) {
  if (InList(in.selectedName, "Speed203Split8Models")) return Range(5, 8);
  if (InList(in.selectedName, "Speed203Split6Models")) return Range(5, 6);
  return Range(5, 5);
}

}  // namespace

QStringList PrintSpeedItems(const SpeedListInput& in) {
  const char* anyDpi = "FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012";
  if (HasFeatureFor(anyDpi, in.model) || HasFeatureFor(anyDpi, in.displayName)) return Range(2, 12);
  const bool d203 = in.dpiText == u"203";
  const bool d300 = in.dpiText == u"300";
  if (HasFeatureFor("FTNNo_SpeedType1", in.model) && (d203 || d300)) return d203 ? Range(4, 8) : Range(3, 6);
  if (HasFeatureFor("FTNNo_SpeedType2", in.model) && d203) return Range(2, 8);
  QStringList items = Range(2, 4);
  for (const SpeedLine& line : SpeedLines()) {
    if (in.dpiText != QString::number(line.dpi) || !LineMatches(line, in)) continue;
    if (line.replace) items.clear();
    items += line.split ? SplitItems(in) : line.items;
    break;
  }
  return items;
}

}  // namespace config
