/*
 * Turns a dpi text into image limits and stores them as one set, leaving the stored set untouched
 * when the text does not parse.
 */
#include "config_pages/PrinterResolution.h"

namespace config {

namespace {
constexpr int kHighDpi = 300;
constexpr int kLongestLabelMm = 1000;
}  // namespace

std::optional<PrinterResolution> ResolutionFromText(const QString& dpiText) {
  bool ok = false;
  const int dpi = dpiText.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  PrinterResolution r;
  r.dpiText = dpiText;
  r.dpi = dpi;
  r.dotsPerMm = dpi == kHighDpi ? 12 : 8;
  r.maxImageWidthDots = dpi == kHighDpi ? 1248 : 864;
  // 300 dpi gives 12 * 1000 = 12000 dots, 203 dpi 8 * 1000 = 8000.
  r.maxImageHeightDots = r.dotsPerMm * kLongestLabelMm;
  return r;
}

bool KnownResolution::ApplyDpiText(const QString& dpiText) {
  const auto r = ResolutionFromText(dpiText);
  if (!r) return false;
  Set(*r);
  return true;
}

}  // namespace config
