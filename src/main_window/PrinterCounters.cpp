#include "main_window/PrinterCounters.h"

#include <cmath>

#include "core/NumberTexts.h"

namespace mainwindow {

namespace {

constexpr double kMillimetresPerCentimetre = 10.0;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kCentimetresPerMetre = 100.0;
constexpr double kCommaRuleLimit = 1000.0;
constexpr int kSignificantDigits = 15;

// Centimetres as metres with two decimals. The whole centimetre is taken as
// the figure reads, half away from zero: 15 mm are 1.5 cm, and 0.015 m, whose
// nearest double lies just below the half, would otherwise show 0.01.
QString TwoDecimals(double centimetres, QLocale locale) {
  const double whole = std::round(QString::number(centimetres, 'g', kSignificantDigits).toDouble());
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return core::WithAsciiDigits(locale.toString(whole / kCentimetresPerMetre, 'f', 2));
}

}  // namespace

QString MileageMetres(const QString& reply, MileageCount count, const QLocale& locale) {
  const double value = core::TextToFloat(reply);
  if (count == MileageCount::Millimetres) return TwoDecimals(value / kMillimetresPerCentimetre, locale);
  const QString metres = TwoDecimals(value * kCentimetresPerInch, locale);
  return count == MileageCount::InchesCommaRule ? CommaRule(metres) : metres;
}

QString CommaRule(const QString& text) {
  const double whole = std::trunc(core::TextToFloat(text));
  // Written from the double itself: a count past the 64-bit range has no integer to go through.
  if (whole >= kCommaRuleLimit) return QString::number(whole, 'f', 0);
  QString result = text;
  return result.replace(u'.', u',');
}

}  // namespace mainwindow
