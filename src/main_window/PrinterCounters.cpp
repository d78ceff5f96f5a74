#include "main_window/PrinterCounters.h"

#include <cmath>

#include "core/NumberTexts.h"

namespace mainwindow {

namespace {

constexpr double kMillimetresPerMetre = 1000.0;
constexpr double kCentimetresPerInch = 2.54;
constexpr double kCentimetresPerMetre = 100.0;
constexpr double kCommaRuleLimit = 1000.0;

QString TwoDecimals(double value, QLocale locale) {
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return core::WithAsciiDigits(locale.toString(value, 'f', 2));
}

}  // namespace

QString MileageMetres(const QString& reply, MileageCount count, const QLocale& locale) {
  const double value = core::TextToFloat(reply);
  if (count == MileageCount::Millimetres) return TwoDecimals(value / kMillimetresPerMetre, locale);
  const QString metres = TwoDecimals(value * kCentimetresPerInch / kCentimetresPerMetre, locale);
  return count == MileageCount::InchesCommaRule ? CommaRule(metres) : metres;
}

QString CommaRule(const QString& text) {
  const double whole = std::trunc(core::TextToFloat(text));
  if (whole >= kCommaRuleLimit) return QString::number(static_cast<qlonglong>(whole));
  QString result = text;
  return result.replace(u'.', u',');
}

}  // namespace mainwindow
