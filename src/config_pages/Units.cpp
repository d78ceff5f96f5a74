/*
 * Turns dot counts into the text a page shows, turns that text back into dots, and picks the
 * density limits and caption for a command language. Every length passes through whole
 * millimetres, so inches are derived from an already rounded value. Parsing reports a bad number
 * as nothing, which the callers turn into false without touching their output. The functions keep
 * no state between calls.
 */
#include "config_pages/Units.h"

#include <cmath>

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

bool CcC(const QString& dotsText, QString& text, const LengthFormat& f) {
  if (dotsText.isEmpty()) return true;
  if (f.unchanged) {
    text = dotsText;
    return true;
  }
  const auto dots = Whole(dotsText);
  if (!dots) return false;
  // Integer division drops the rest: "100" dots give 12 mm here, but 8 mm at 300 dpi (100 / 11.8 =
  // 8.47).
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
  // Only 600 dpi accepts a fraction such as "236.5"; at the other resolutions the text must be a
  // whole number, so the decimal parse is replaced.
  if (f.dpiText != u"600") {
    const auto whole = Whole(dotsText);
    dots = whole ? std::optional(static_cast<double>(*whole)) : std::nullopt;
  }
  if (!dots) return false;
  // Adding a half before truncating lifts ties: 100 dots at 203 dpi are 12.5 mm and show as 13,
  // where CcC shows 12.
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
    // Rounding to whole millimetres comes first, so inches may not survive a round trip: "2" is
    // 50.8, becomes 51 mm and 408 dots at 203 dpi, and CcC shows those as "2.01".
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

DensityRange DensityRangeFor(const QString& protocolText, const catalog::PageFacts& model, int protocolMode,
                             const QString& langId, const QString& toWord) {
  constexpr int kHigh = 30;
  constexpr int kLow = 15;
  int max = kHigh;
  bool fixedCaptionCase = true;  // the cases that keep the limits for the Russian caption
  if (protocolText == u"ZPL" || protocolText == u"PZPL") {
    max = kHigh;
  } else if (QStringList{"TSPL", "EPL", "PTSPL", "PEPL"}.contains(protocolText)) {
    max = kLow;
  } else if (protocolText == u"AUTO" && model.density15InKeyAuto && protocolMode == 1) {
    max = kLow;
    fixedCaptionCase = false;
  } else if (protocolText == u"AUTO" && model.density30InAuto) {
    max = kHigh;
    fixedCaptionCase = false;
  }
  // The limits are left empty here so that the caller keeps its own; only the caption follows max.
  // The two AUTO cases above clear the flag and so always return numbers.
  if (fixedCaptionCase && model.densityCaption && langId == u"1049")
    return {std::nullopt, std::nullopt, max == kLow ? QStringLiteral("15 максимум") : QStringLiteral("30 максимум")};
  const QString to = toWord.isEmpty() ? QStringLiteral("to") : toWord;
  return {0, max, QStringLiteral("0 %1 %2").arg(to).arg(max)};
}

}  // namespace config
