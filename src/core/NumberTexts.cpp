/*
 * Parses and formats numbers typed or stored as text. TextToFloat ignores the locale, while
 * FormatThousands parses and groups by the default locale and then passes its result through
 * WithAsciiDigits.
 */
#include "core/NumberTexts.h"

#include <QLocale>

namespace core {

// Keeps the longest usable start: "12.5mm" gives 12.5, "1.2.3" gives 1.2, and text with no number
// gives 0.
double TextToFloat(const QString& text) {
  QString number;
  bool seenDot = false;
  const QString t = text.trimmed();
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit() && c.unicode() < 128) number += c;
    else if (c == u'.' && !seenDot) { seenDot = true; number += c; }
    else if ((c == u'-' || c == u'+') && i == 0) number += c;
    else break;
  }
  bool ok = false;
  const double value = number.toDouble(&ok);
  return ok ? value : 0.0;
}

void FormatThousands(const QString& text, QString& errText, QString& result) {
  errText.clear();
  result.clear();
  const QLocale locale;
  bool ok = false;
  // The added decimals make a text that already has a decimal part fail here: "12.5" becomes
  // "12.5.10".
  const double value = locale.toDouble(text + locale.decimalPoint() + QStringLiteral("10"), &ok);
  if (ok) {
    // Two decimals, then the last three characters (separator and decimals) go.
    result = WithAsciiDigits(locale.toString(value, 'f', 2));
    // "1,234,567.10" becomes "1,234,567".
    result.chop(3);
    return;
  }
  const QString first = QStringLiteral("'%1' is not a valid number(ERRNO:20210507_182601)").arg(text);
  // A whole number the locale parse refused is returned trimmed but ungrouped.
  text.trimmed().toLongLong(&ok);
  if (ok) {
    result = text.trimmed();
    return;
  }
  errText = first + u' ' + QStringLiteral("'%1' is not a valid integer(ERRNO:20210507_182602)").arg(text);
}

QString WithAsciiDigits(QString text) {
  for (QChar& c : text)
    if (c.isDigit() && c.unicode() > u'9') c = QChar(u'0' + c.digitValue());
  return text;
}

}  // namespace core
