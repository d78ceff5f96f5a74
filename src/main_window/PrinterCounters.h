#pragma once
// The printer's cutter count and print mileage as the printer panel shows
// them. The mileage is always shown in metres (the unit label beside it reads
// "m"): a printer of the binary key protocol counts millimetres, the others
// count inches. The pages' length unit does not change it: inches divided by
// 1000 beside "m" would be no length at all. One model shows its counters with
// the comma rule.
#include <QLocale>
#include <QString>

namespace mainwindow {

enum class MileageCount {
  Millimetres,
  Inches,
  InchesCommaRule,  // inches, then the comma rule
};

// The reply as metres, formatted "0.00" with the locale's decimal separator
// and no grouping, a half hundredth rounded away from zero. The reply is read
// as a decimal number with "." (a bad character ends it).
QString MileageMetres(const QString& reply, MileageCount count, const QLocale& locale = QLocale());

// From 1000 on, the whole number's digits; below it every "." becomes ",".
QString CommaRule(const QString& text);

}  // namespace mainwindow
