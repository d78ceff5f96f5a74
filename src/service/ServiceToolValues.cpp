/*
 * Checks what is typed in service dialogs and builds the values, lists and packets sent from it.
 * Nothing here opens a port; results depend on the arguments and, for messages and captions, on
 * the given language's texts. The numeric checks share one parser, so they agree on what a number
 * is. The two clamping checks return a text to send, while WholeNumberFieldFault only classifies
 * and WholeNumberFieldProblem puts its verdict into words.
 */
#include "service/ServiceToolValues.h"

#include <QtEndian>

#include "core/LanguageTexts.h"
#include "core/TextEdits.h"

namespace service {

namespace {

// Blanks around the number are accepted. A number too large for 64 bits fails the conversion and
// so counts as no number instead of wrapping.
std::optional<qint64> WholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<QString> CheckPressureValue(const QString& text, PressureAxis axis) {
  // The substitution comes before the range check, so on Z an empty text turns into 0 and is then
  // raised to "100"; on X and Y it stays "0".
  const QString given = text.isEmpty() ? QStringLiteral("0") : text;
  const std::optional<qint64> value = WholeNumber(given);
  if (!value) return std::nullopt;
  const bool z = axis == PressureAxis::Z;
  const qint64 max = z ? 400 : 1;
  const qint64 min = z ? 100 : 0;
  if (*value > max) return QString::number(max);
  if (*value < min) return QString::number(min);
  // An in-range text goes back as typed, not reformatted: " 1" keeps its blank.
  return given;
}

std::optional<QString> CheckBlowTime(const QString& text, int min, int max) {
  // This return skips the range, so "0" comes back even when min is above 0. A text of blanks is
  // not empty here and is refused as no number.
  if (text.isEmpty()) return QStringLiteral("0");
  const std::optional<qint64> value = WholeNumber(text);
  if (!value) return std::nullopt;
  if (*value > max) return QString::number(max);
  if (*value < min) return QString::number(min);
  return text;
}

std::optional<WholeNumberFault> WholeNumberFieldFault(const QString& text, std::optional<WholeNumberRange> range) {
  if (text.trimmed().isEmpty()) return WholeNumberFault::Empty;
  const std::optional<qint64> value = WholeNumber(text);
  if (!value) return WholeNumberFault::NotANumber;
  if (range && (*value < range->min || *value > range->max)) return WholeNumberFault::OutOfRange;
  return std::nullopt;
}

std::optional<QString> WholeNumberFieldProblem(const core::CurrentLanguage& language, const QString& caption,
                                               const QString& text, std::optional<WholeNumberRange> range) {
  const std::optional<WholeNumberFault> fault = WholeNumberFieldFault(text, range);
  if (!fault) return std::nullopt;
  const QString name = core::CaptionName(caption);
  // The field's name fills the first placeholder of each message; the range message adds min and
  // max after it.
  const auto message = [&](const char* key, QStringList more = {}) {
    return core::FormatPercent(core::LangCurrentText(language, key), QStringList{name} + more);
  };
  switch (*fault) {
    case WholeNumberFault::Empty: return message("Lang_Word_PleaseInput2");
    case WholeNumberFault::NotANumber: return message("Lang_Word_MustNum2");
    case WholeNumberFault::OutOfRange: break;
  }
  // OutOfRange arises only when a range was given, so range holds a value here.
  return message("Lang_Word_NumRange2", {QString::number(range->min), QString::number(range->max)});
}

QString RefusedValueText(const core::CurrentLanguage& language) {
  const QString text = core::LangCurrentText(language, "Lang_Err_TextNotSendable");
  return text.isEmpty() ? QStringLiteral("The text holds a double quote or a line break, which cannot be sent.") : text;
}

valuelists::ValueList BuildArmModeList(const core::CurrentLanguage& language) {
  valuelists::ValueList list;
  // Values count from 0 but caption keys from 1: value 0 takes "lblArmMode_Item1".
  for (int value = 0; value < 5; ++value)
    valuelists::AddLine(list, QString::number(value),
                        core::LangCurrentText(language, QStringLiteral("lblArmMode_Item%1").arg(value + 1)));
  return list;
}

std::optional<QString> CodePageStepValue(const QString& caption, const QString& listValue) {
  const qsizetype colon = caption.indexOf(u':');
  // The piece ends at a second colon: "A: 12 :B" gives "12". A caption ending in its colon gives
  // an empty text, not nullopt, and the list value is not consulted.
  if (colon >= 0) return caption.mid(colon + 1).section(u':', 0, 0).trimmed();
  if (!listValue.isEmpty()) return listValue;
  return std::nullopt;
}

std::optional<QString> HexTextToStr(const QString& text) {
  QString result;
  QString pending;
  for (const QChar c : text) {
    // Blanks are skipped inside a pair too, so "4 1" and "41" both give "A".
    if (c == u' ') continue;
    pending += c;
    if (pending.size() < 2) continue;
    const auto digit = [](QChar d) { return (d >= u'0' && d <= u'9') || (d.toLower() >= u'a' && d.toLower() <= u'f'); };
    if (!digit(pending[0]) || !digit(pending[1])) return std::nullopt;
    result += QChar(static_cast<char16_t>(pending.toUInt(nullptr, 16)));
    pending.clear();
  }
  return result;
}

std::optional<QByteArray> BuildKeyPacket(const QByteArray& key) {
  if (key.size() > kMaxKeyBytes) return std::nullopt;
  QByteArray packet(2, '\0');
  // The size check above keeps this cast from losing bits. A 300-byte key (0x012C) starts with the
  // bytes 2C 01; an empty key gives two zero bytes.
  qToLittleEndian(static_cast<quint16>(key.size()), packet.data());
  return packet + key;
}

}  // namespace service
