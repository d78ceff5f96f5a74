#include "main_window/LengthUnitSwitch.h"

#include <cmath>
#include <optional>

#include "core/NumberTexts.h"

namespace mainwindow {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kInchDecimals = 2;
// The last edit (txtDRowOffset) holds a decimal number of millimetres.
constexpr int kDecimalMillimetreIndex = kConvertedLengths - 1;

std::optional<double> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? std::optional<double>(value) : std::nullopt;
}

// Optional sign, digits with at most one '.', at least one digit; nothing else.
std::optional<double> DecimalNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype digits = 0, dots = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') ++digits;
    else if (c == u'.') ++dots;
    else if (!(i == 0 && (c == u'+' || c == u'-'))) return std::nullopt;
  }
  if (digits == 0 || dots > 1) return std::nullopt;
  return t.toDouble();
}

// Halves away from zero, decided on the value's shortest decimal form, so that
// 2.675 gives 2.68 as it reads and not as its binary neighbour would.
QString FormatRounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = QString::number(value * scale, 'g', 15).toDouble();
  double rounded = std::round(scaled) / scale;
  if (rounded == 0.0) rounded = 0.0;  // no "-0.00"
  return QString::number(rounded, 'f', decimals);
}

std::optional<QString> Convert(const QString& text, int index, LengthUnitKind to) {
  if (to == LengthUnitKind::Inch) {
    const std::optional<double> mm =
        index == kDecimalMillimetreIndex ? std::optional<double>(core::TextToFloat(text)) : WholeNumber(text);
    if (!mm) return std::nullopt;
    return FormatRounded(*mm / kMillimetresPerInch, kInchDecimals);
  }
  const std::optional<double> inches = DecimalNumber(text);
  if (!inches) return std::nullopt;
  return FormatRounded(*inches * kMillimetresPerInch, 0);
}

}  // namespace

LengthConversion ConvertLengthTexts(const LengthTexts& texts, LengthUnitKind to) {
  LengthConversion result{texts};
  for (int i = 0; i < kConvertedLengths; ++i) {
    if (texts[i].isEmpty()) continue;
    const std::optional<QString> converted = Convert(texts[i], i, to);
    if (!converted) return LengthConversion{texts, i};
    result.texts[i] = *converted;
  }
  return result;
}

QString LengthUnitName(LengthUnitKind unit) {
  return unit == LengthUnitKind::Inch ? QStringLiteral("Inch") : QStringLiteral("mm");
}

}  // namespace mainwindow
